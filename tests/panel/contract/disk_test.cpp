/*
 * Checks loading, saving and sector access on a virtual disk, and the ports that move sectors
 * through a buffer. The helpers build images whose sectors are filled with their own position, so
 * a single byte read back tells which sector was reached. The same images are then cut short or
 * altered to see what a load refuses and what it leaves behind. The ports need the track and side
 * first, then the sector, and after that take or give data one byte at a time.
 */
#include <gmock/gmock.h>

#include "base/bits.h"
#include "panel/contract/disk_ports.h"
#include "tests/support/files.h"

namespace {

using panel::DiskPorts;

/// A RIGVDK1 file, each sector filled with its place in the file plus one.
Bytes image(int tracks, int sides, int sectors, int size) {
    Bytes bytes = {'R', 'I', 'G', 'V', 'D', 'K', '1', 0};
    for (const int field : {tracks, sides, sectors, size}) base::append_le<u16>(bytes, field);
    // The eight name bytes and four 16-bit fields fill 16 bytes. The rest of the 32-byte header
    // stays zero, which means no flags and no label.
    bytes.resize(32);
    for (int i = 0; i < tracks * sides * sectors; ++i) bytes.resize(bytes.size() + size, i + 1);
    return bytes;
}

// Takes its own copy, so the image passed in is not changed.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(VdkDisk, RawImagesGetTheirGeometryFromTheirLength) {
    constexpr struct {
        int length, tracks, sectors;
    } kCases[] = {{25600, 10, 10}, {2560, 1, 10}, {3328, 1, 13}, {256, 1, 1}};
    // Length divided by 256 gives the sectors. 25600 makes 100, which is ten tracks of ten, while
    // 3328 makes 13, which does not divide by ten and becomes a single track.
    for (const auto& row : kCases) {
        VdkDisk disk;
        ASSERT_TRUE(disk.load_bytes(Bytes(row.length), "raw"));
        EXPECT_EQ(disk.tracks, row.tracks) << row.length;
        EXPECT_EQ(disk.sectors_per_track, row.sectors) << row.length;
    }
}

TEST(VdkDisk, ABadImageLeavesNoDisk) {
    // The header cut to 31 bytes gets this message too: it is too short to count as RIGVDK1 and is
    // then judged as a raw image.
    const std::string not_raw = "not RIGVDK1 and not a whole number of 256-byte sectors";
    const std::pair<Bytes, std::string> cases[] = {
        {{}, not_raw},
        {Bytes(300), not_raw},
        {cut(image(1, 1, 1, 256), 31), not_raw},
        {image(1, 1, 1, 768), "invalid RIGVDK1 geometry"},
        {image(1, 2, 65, 128), "invalid RIGVDK1 geometry"},
        {image(0, 1, 1, 256), "invalid RIGVDK1 geometry"},
        {cut(image(1, 1, 1, 256), 32 + 255), "truncated RIGVDK1 payload"},
    };
    for (const auto& [bytes, error] : cases) {
        VdkDisk disk;
        // A good disk is loaded first, so the test shows that a failed load removes it instead of
        // keeping the old contents.
        ASSERT_TRUE(disk.load_bytes(vdk_make_demo_image("X"), "demo"));
        EXPECT_FALSE(disk.load_bytes(bytes, "bad") || disk.loaded) << error;
        EXPECT_EQ(disk.error, error);
    }

    VdkDisk disk;
    EXPECT_FALSE(disk.load_file(test::TempDir().path()));
    EXPECT_EQ(disk.error, "cannot open disk image");
}

TEST(VdkDisk, SectorsLieByTrackThenSide) {
    VdkDisk disk;
    ASSERT_TRUE(disk.load_bytes(image(3, 2, 4, 128), "disk"));
    u8 sector[128];
    ASSERT_TRUE(disk.read_sector(2, 1, 4, sector));
    // Track 2, side 1, sector 4 has (2 * 2 + 1) * 4 + 3 = 23 sectors before it, so it is filled
    // with 24.
    EXPECT_THAT(sector, testing::Each(24));
    ASSERT_TRUE(disk.read_sector(0, 1, 1, sector));
    EXPECT_THAT(sector, testing::Each(5));

    // Each row is just outside one limit. Tracks and sides count from 0, sectors from 1.
    constexpr int kOutside[][3] = {{3, 0, 1}, {-1, 0, 1}, {0, 2, 1}, {0, 0, 0}, {0, 0, 5}};
    for (const auto& [track, side, number] : kOutside) {
        EXPECT_FALSE(disk.read_sector(track, side, number, sector));
        EXPECT_FALSE(disk.write_sector(track, side, number, sector));
    }
    disk.write_protected = true;
    // The clean dirty flag covers the refused writes above as well as this one.
    EXPECT_FALSE(disk.write_sector(0, 0, 1, sector) || disk.dirty);
}

TEST(VdkDisk, ASavedImageLoadsAgain) {
    const test::TempDir dir;
    VdkDisk disk, copy, plain;
    // The option has to be on before loading for the marks to be taken from the file. plain leaves
    // it off and reads the same file without them.
    disk.keeps_deleted_marks = copy.keeps_deleted_marks = true;
    ASSERT_TRUE(disk.load_bytes(image(2, 2, 3, 512), "disk"));
    disk.volume_label = "FOURTEEN CHARS AND MORE";
    disk.set_sector_deleted(1, 0, 2, true);
    // Protection stops sector writes but not saving, and is itself stored in the image.
    disk.write_protected = true;
    ASSERT_TRUE(disk.save_file(dir.path("a.vdk")));

    ASSERT_TRUE(copy.load_file(dir.path("a.vdk")) && plain.load_file(dir.path("a.vdk")));
    EXPECT_EQ(copy.data, disk.data);
    // The label keeps its first 14 characters.
    EXPECT_EQ(copy.volume_label, "FOURTEEN CHARS");
    EXPECT_TRUE(copy.write_protected && copy.sector_deleted(1, 0, 2));
    EXPECT_FALSE(copy.sector_deleted(1, 0, 1) || plain.sector_deleted(1, 0, 2));

    // A raw image may have 65 sectors on its track, but the RIGVDK1 geometry does not allow that
    // many, so this disk loads and cannot be saved.
    ASSERT_TRUE(disk.load_bytes(Bytes(65 * 256), "one track of 65 sectors"));
    EXPECT_FALSE(disk.save_file(dir.path("b.vdk")));
    copy.eject();
    EXPECT_FALSE(copy.save_file(dir.path("b.vdk")));
}

TEST(VdkDisk, DemoImageNamesItsMachine) {
    const Bytes bytes = vdk_make_demo_image("MSX1");
    // The 32-byte header and 400 sectors of 256 bytes.
    ASSERT_EQ(bytes.size(), 102432u);
    EXPECT_THAT(reinterpret_cast<const char*>(&bytes[32]),
                testing::StartsWith("DESKPIECE MSX1 DEMO DISK - SECTOR 1 OK"));
    EXPECT_EQ(bytes[32 + 256 + 200], 200);
}

TEST(DiskPorts, MoveTheFirst256BytesOfAnySector) {
    for (const int size : {128, 256, 512, 1024}) {
        SCOPED_TRACE(size);
        VdkDisk disk;
        ASSERT_TRUE(disk.load_bytes(image(2, 2, 2, size), "disk"));
        Bytes expected = disk.data;

        DiskPorts ports;
        ports.write(disk, DiskPorts::track_port, 1);
        ports.write(disk, DiskPorts::side_port, 1);
        ports.write(disk, DiskPorts::sector_port, 1);
        // Sector 1 of track 1, side 1 is the seventh, hence the filling 7. A sector of 128 bytes
        // leaves the second half of the transfer at 0.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(ports.read_data(), i < size ? 7 : 0);

        for (int i = 0; i < 256; ++i) {
            // Checked before every byte, so the disk may change only with the 256th one, when the
            // whole buffer is written.
            ASSERT_FALSE(disk.dirty);
            ports.write(disk, DiskPorts::data_port, 0xEE);
        }
        // Larger sectors keep everything after their first 256 bytes, and comparing the whole disk
        // shows that the neighbours are untouched.
        std::fill_n(&expected[6 * size], std::min(size, 256), 0xEE);
        EXPECT_EQ(disk.data, expected);

        // There is no sector 0, so choosing it must empty the buffer rather than keep the last
        // sector's bytes.
        ports.write(disk, DiskPorts::sector_port, 0);
        EXPECT_THAT(ports.disk_buffer, testing::Each(0));
    }
}

/// Small numbers in the header often make another valid geometry, which the length may not match.
Bytes damaged_image(std::mt19937& random) {
    Bytes bytes = image(3, 2, 3, 128 << random() % 4);
    bytes[17] = 1;  // a deleted-data map follows, though perhaps not all of it
    // The map for 3 * 2 * 3 sectors takes 18 bytes, and 0 to 23 are added, so it may be short,
    // exact or too long.
    bytes.resize(bytes.size() + random() % 24, 1);
    for (int count = random() % 3; count > 0; --count) {
        // Damage falls on the first 18 bytes, the name included, so some images lose their format
        // and are judged as raw.
        bytes[random() % 18] = random() % 4 ? random() % 5 : random();
    }
    // Half of the cuts are rounded down to a multiple of 256, for example 700 to 512, which is a
    // length a raw image may have.
    if (random() % 4 == 0) bytes.resize(random() % bytes.size() & (random() % 2 ? ~0xFF : ~0));
    return bytes;
}

// One drive takes them all, so each image meets what the last one left behind.
TEST(DiskPorts, SurviveMutatedImages) {
    std::mt19937 random(0xD0);
    VdkDisk disk;
    disk.keeps_deleted_marks = true;
    DiskPorts ports;
    int refused = 0, written = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        const bool accepted = disk.load_bytes(damaged_image(random), "disk");
        ASSERT_EQ(disk.loaded, accepted);
        // An accepted image must also clear the error left by an earlier refusal.
        ASSERT_EQ(disk.error.empty(), accepted);
        if (accepted) {
            const std::size_t sectors = disk.tracks * disk.sides * disk.sectors_per_track;
            ASSERT_EQ(disk.data.size(), sectors * disk.sector_size);
            // There is either no map of deleted sectors or one with an entry for each sector,
            // whatever length the file gave it.
            ASSERT_THAT(disk.deleted.size(), testing::AnyOf(0u, sectors));
        }

        const Bytes before = disk.data;
        for (int transfer = 0; transfer < 4; ++transfer) {
            // The ranges reach just past the original geometry, so some transfers aim at sectors
            // that do not exist.
            ports.write(disk, DiskPorts::track_port, random() % 4);
            ports.write(disk, DiskPorts::side_port, random() % 3);
            ports.write(disk, DiskPorts::sector_port, random() % 5);
            for (int i = 0; i < 256; ++i) ports.write(disk, DiskPorts::data_port, 0xEE);
        }
        if (!accepted || disk.write_protected) {
            ASSERT_EQ(disk.data, before);
        }
        refused += !accepted;
        written += disk.data != before;
    }
    // Both counts must be substantial, or the test could pass with nearly all images refused or
    // none ever written.
    EXPECT_GT(refused, 200);
    EXPECT_GT(written, 200);
}

}  // namespace
