/*
 * Works the disk controller one register access at a time and compares what it reads, and what it
 * leaves in the image, with the fixture's own copy. Each test starts with a disk in DOS order, the
 * motor on and the head at track 0. To write a sector, a test seeks, reads address fields until
 * the wanted one has passed, and then streams a data field, which the controller files under that
 * address. The image is compared only after something that makes the controller store the field,
 * such as the motor going off or the head moving.
 */
#include "single/apple2e/disk_ii.h"

#include <gmock/gmock.h>

#include "single/apple2e/gcr.h"
#include "tests/support/files.h"

namespace appleiie {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// Works the controller through its registers, in the order in which DOS 3.3 does.
class DiskIITest : public testing::Test {
protected:
    DiskIITest() {
        disk.insert(original, false);
        touch(0x9);
    }

    u8 touch(int reg) { return disk.access(reg, false, 0); }
    u8 nibble() { return touch(0xC); }

    Bytes nibbles(std::size_t count) {
        Bytes read(count);
        for (u8& value : read) value = nibble();
        return read;
    }

    // Turns on the phase next to the head and then turns it off, one half-track at a time. From
    // track 0 to 1 that is registers 3, 2, 5, 4. The track must be 0 to 34: the head stops at
    // half-track 68, and the loop would not end beyond it.
    void seek(int track) {
        while (disk.half_track != 2 * track) {
            const int phase = (disk.half_track + (disk.half_track < 2 * track ? 1 : -1)) & 3;
            touch(2 * phase + 1);
            touch(2 * phase);
        }
    }

    // Leaves the head on the first nibble after the prologue. `seen` starts empty, so nibbles read
    // before the call cannot complete a match. A failed ASSERT returns from this helper only, and
    // its caller goes on.
    void skip_to(u32 prologue) {
        u32 seen = 0;
        for (int left = 6160; (seen & 0xFFFFFF) != prologue; seen = seen << 8 | nibble()) {
            ASSERT_GT(--left, 0) << "no prologue in a whole turn";
        }
    }

    void find_address(int sector) {
        // One try more than the 16 sectors of a track, as the head may start anywhere in the turn.
        for (int tries = 0; tries <= 16; ++tries) {
            skip_to(0xD5AA96);
            const Bytes field = nibbles(10);
            // Each byte is spread over two nibbles, its odd bits first. The volume's 0xFF, 0xFE
            // gives 0x1FF & 0xFE = 254, and 0xAA, 0xAB gives 0x155 & 0xAB = 1. The second nibble
            // masks off the ninth bit.
            const auto value = [&](int i) { return (field[2 * i] << 1 | 1) & field[2 * i + 1]; };
            ASSERT_EQ(value(1), disk.half_track / 2);
            ASSERT_EQ(value(0) ^ value(1) ^ value(2), value(3));
            if (value(2) == sector) return;
        }
        FAIL() << "no sector " << sector;
    }

    /// Decoded as the boot ROM does it, so that the encoder is not checked against itself.
    Bytes read_sector(int sector) {
        find_address(sector);
        skip_to(0xD5AAAD);
        // 86 values with the low bit pairs, 256 with the upper six bits and a checksum.
        Bytes values = nibbles(343);
        u8 running = 0;
        // Each value is stored as the XOR with the one before it, so a running XOR restores them,
        // and the checksum at the end brings it to 0.
        for (u8& v : values) v = running ^= std::ranges::find(gcr::kGcr, v) - gcr::kGcr.begin();
        EXPECT_EQ(running, 0) << "checksum";
        Bytes data(values.begin() + 86, values.end() - 1);
        for (int i = 0; i < 256; ++i) {
            for (int shifts = 0; shifts < 2; ++shifts, values[i % 86] >>= 1) {
                // Bytes 0, 86 and 172 share values[0], two bits each, and the shift in the loop
                // uses them up in that order. A pair is stored with its bits swapped: low bits 01
                // append 10 to the byte.
                data[i] = data[i] << 1 | (values[i % 86] & 1);
            }
        }
        return data;
    }

    /// The first nibble goes to $C0EF, the others through the latch.
    void write(const Bytes& stream) {
        // Register 0xD followed by 0xE senses the write protection in bit 7.
        touch(0xD);
        EXPECT_EQ(touch(0xE) & 0x80, 0) << "write-protected";
        for (int reg = 0xF; const u8 value : stream) {
            disk.access(std::exchange(reg, 0xD), true, value);
            touch(0xC);
        }
        touch(0xE);
    }

    // Valid for track 0 only. The checksum pair is a constant that decodes to 0, so the formatting
    // test passes only while the controller does not compare it.
    static Bytes address_field(u8 sector) {
        const auto [odd, even] = gcr::encode_4and4(sector);
        return {0xFF, 0xD5, 0xAA, 0x96, 0xFF, 0xFE, 0xAA, 0xAA, odd, even, 0xAA, 0xAA, 0xDE, 0xAA};
    }

    static Bytes data_field(const Bytes& data) {
        Bytes field = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xD5, 0xAA, 0xAD};
        for (const u8 value : gcr::encode_6and2(ByteView(data).first<256>()))
            field.push_back(value);
        for (const u8 value : {0xDE, 0xAA, 0xEB, 0xFF}) field.push_back(value);
        return field;
    }

    /// Notes in `expected` what a write should have done.
    void expect_written(int track, int file_sector, const Bytes& data) {
        std::ranges::copy(data, expected.begin() + (track * 16 + file_sector) * 256);
    }

    // The seed is fixed, so each run sees the same bytes. Members are initialized in the order of
    // declaration: the generator has to come before the data drawn from it, and `original` before
    // `expected`.
    std::mt19937 random{6};
    const Bytes original = test::random_bytes(random, 143360);
    const Bytes first = test::random_bytes(random, 256), second = test::random_bytes(random, 256);
    Bytes expected = original;
    DiskII disk;
};

TEST_F(DiskIITest, TrackBeginsWithAGapAndTheFirstAddressField) {
    EXPECT_EQ(nibbles(16), Bytes(16, 0xFF));
    EXPECT_THAT(nibbles(14), ElementsAre(0xD5, 0xAA, 0x96, 0xFF, 0xFE, 0xAA, 0xAA, 0xAA, 0xAA, 0xFF,
                                         0xFE, 0xDE, 0xAA, 0xEB));
    // A turn is 6160 nibbles, so two turns in a row must be equal.
    EXPECT_EQ(nibbles(6160), nibbles(6160));
}

TEST_F(DiskIITest, EverySectorReadsBackInBothOrders) {
    // Indexed by the sector number in the address field, and gives the sector's place in the
    // image. Sector 1 of track 17 in DOS order is at (17 * 16 + 7) * 256 = 71424.
    constexpr int kFileSector[2][16] = {{0, 7, 14, 6, 13, 5, 12, 4, 11, 3, 10, 2, 9, 1, 8, 15},
                                        {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15}};
    for (const bool prodos : {false, true}) {
        disk.insert(original, prodos);
        for (int track = 0; track < 35; ++track) {
            seek(track);
            for (int sector = 0; sector < 16; ++sector) {
                const auto at = original.begin() + (track * 16 + kFileSector[prodos][sector]) * 256;
                ASSERT_EQ(read_sector(sector), Bytes(at, at + 256))
                    << "track " << track << " sector " << sector << " prodos " << prodos;
            }
        }
    }
}

TEST_F(DiskIITest, HeadFollowsNeighbouringPhasesBetweenItsStops) {
    // Phase 3 is the neighbour below phase 0 and pulls the head outward, against its stop.
    touch(0x7);
    EXPECT_EQ(disk.half_track, 0);
    touch(0x5);
    EXPECT_EQ(disk.half_track, 0) << "the opposite magnet";
    touch(0x2);
    EXPECT_EQ(disk.half_track, 0) << "a phase going off";
    for (int step = 1; step <= 80; ++step) {
        touch((disk.half_track + 1) % 4 * 2 + 1);
        ASSERT_EQ(disk.half_track, std::min(step, 68));
    }
}

TEST_F(DiskIITest, NothingIsReadWithoutMotorOrDisk) {
    touch(0x8);
    // 400 nibbles reach well past the gap of 16, so a track that was still being read would show
    // its 0xD5.
    EXPECT_EQ(nibbles(400), Bytes(400, 0xFF));
    touch(0x9);
    disk.eject();
    write(data_field(first));
    EXPECT_EQ(nibbles(400), Bytes(400, 0xFF));
}

TEST_F(DiskIITest, DataFieldGoesToTheSectorWhoseAddressWasReadLast) {
    seek(17);
    find_address(1);
    write(data_field(first));
    find_address(4);
    write(data_field(second));
    EXPECT_EQ(read_sector(4), second) << "with the motor still running";
    EXPECT_EQ(read_sector(1), first);
    expect_written(17, 7, first);
    expect_written(17, 13, second);
    EXPECT_EQ(disk.image, expected);
}

TEST_F(DiskIITest, ATrackIsEncodedOnceAndAgainOnlyAfterASectorIsWritten) {
    const Bytes before = read_sector(0);
    disk.image[0] ^= 0xFF;  // behind the drive's back: it shows when the track is next encoded
    seek(1);
    nibble();
    seek(0);
    // Goes through write mode without completing a field, which must not count as a written
    // sector.
    write({0xFF});
    EXPECT_EQ(read_sector(0), before);

    find_address(1);
    write(data_field(first));
    EXPECT_NE(read_sector(0), before);
}

TEST_F(DiskIITest, WritesLandBeforeTheHeadLeavesTheTrack) {
    seek(3);
    find_address(2);
    write(data_field(first));
    seek(4);
    write(data_field(second));  // no address has passed on this track
    touch(0x8);
    expect_written(3, 14, first);
    EXPECT_EQ(disk.image, expected);

    touch(0x9);
    find_address(5);
    write(data_field(second));
    disk.reset();  // a power-on, which takes the head back to track 0
    expect_written(4, 5, second);
    EXPECT_EQ(disk.image, expected);
}

TEST_F(DiskIITest, FormattingWritesAddressFieldsOfItsOwn) {
    disk.insert(original, true);
    find_address(9);
    write(address_field(1));
    nibble();
    write(data_field(first));
    // These two fields go out in a single stream, each nibble through register 0xF with no shift
    // access between.
    for (const Bytes& field : {address_field(2), data_field(second)}) {
        for (const u8 value : field) disk.access(0xF, true, value);
    }
    touch(0x8);
    expect_written(0, 8, first);
    expect_written(0, 1, second);
    EXPECT_EQ(disk.image, expected);
}

TEST_F(DiskIITest, DamagedFieldsAreDropped) {
    Bytes stray = data_field(first), wrong_sum = stray, cut = stray;
    // Index 100 is inside the encoded data, which starts at 8. 0x95 is no valid disk nibble; 0x96
    // and 0x97 both are, so the second field fails by its checksum alone. The third breaks off
    // before its data ends.
    stray[100] = 0x95;
    wrong_sum[100] = wrong_sum[100] == 0x96 ? 0x97 : 0x96;
    cut.resize(300);
    for (const Bytes& field : {stray, wrong_sum, cut}) {
        find_address(5);
        write(field);
    }
    nibble();
    // There is no sector 16, so the data field that follows has nowhere to go.
    write(address_field(16));
    write(data_field(first));
    touch(0x8);
    EXPECT_EQ(disk.image, original);
}

TEST_F(DiskIITest, AFieldSurvivesAnEndlessWrite) {
    find_address(0);
    // Puts the data field across the 65536th nibble written, more than ten turns after its address
    // was read.
    write(Bytes(0x10000 - 100, 0xFF));
    write(data_field(first));
    EXPECT_THAT(read_sector(0), ElementsAreArray(first));
}

}  // namespace
}  // namespace appleiie
