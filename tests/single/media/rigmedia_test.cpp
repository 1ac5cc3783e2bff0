/*
 * Checks how payloads are wrapped into VDK containers, how containers and plain files are loaded,
 * and how file extensions are read. Files are written to a temporary directory and loaded for one
 * machine with a limit of 64 bytes, then the image is compared by its description, payload or
 * error. A randomised test wraps again what was loaded and compares it with the file.
 */
#include "single/media/rigmedia.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "tests/support/files.h"

namespace {

constexpr u32 kPet = 14, kC64 = 2;
constexpr std::size_t kLargest = 64;

// The 20-byte header holds the mark VDK1, four bytes each for machine and type, and eight for the
// payload size, lowest byte first; the payload follows at once.
TEST(Vdk1, HeaderIsLittleEndian) {
    EXPECT_THAT(rigmedia::wrap_vdk(kPet, 1, Bytes{0xAA, 0xBB}),
                testing::ElementsAre('V', 'D', 'K', '1', 14, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0,
                                     0, 0, 0xAA, 0xBB));
}

TEST(Vdk1, LoadsContainersAndNativeFiles) {
    const test::TempDir dir;
    const Bytes payload = {1, 2, 3}, largest(kLargest, 7);
    const Bytes good = rigmedia::wrap_vdk(kPet, 7, payload);
    const auto first = [&](int count) { return Bytes(good.begin(), good.begin() + count); };
    const std::string too_large =
        "no media: " + dir.path("medium") + " is too large (more than 64 bytes)";
    // `good` is 23 bytes long. Cut to 19 it is shorter than the header and counts as a plain file;
    // cut to 22 its header promises one byte more than there is. The limit applies to the payload,
    // so 64 wrapped bytes pass though the file has 84. The machine is checked before the size, as
    // the last row shows.
    const struct {
        Bytes file;
        std::string description;
        Bytes payload = {};
    } cases[] = {
        {good, "VDK type=7 payload=3 bytes", payload},
        {rigmedia::wrap_vdk(kPet, 1, {}), "VDK type=1 payload=0 bytes"},
        {first(19), "native type=0 payload=19 bytes", first(19)},
        {first(22), "no media: VDK size mismatch"},
        {rigmedia::wrap_vdk(kC64, 1, payload), "no media: VDK is for a different machine"},
        {largest, "native type=0 payload=64 bytes", largest},
        {rigmedia::wrap_vdk(kPet, 1, largest), "VDK type=1 payload=64 bytes", largest},
        {Bytes(kLargest + 1), too_large},
        {rigmedia::wrap_vdk(kPet, 1, Bytes(kLargest + 1)), too_large},
        {rigmedia::wrap_vdk(kPet, 1, Bytes(kLargest + 99)), too_large},
        {rigmedia::wrap_vdk(kC64, 1, Bytes(kLargest + 99)),
         "no media: VDK is for a different machine"},
    };
    for (const auto& row : cases) {
        const rigmedia::Image image = rigmedia::load(dir.write("medium", row.file), kPet, kLargest);
        EXPECT_EQ(image.describe(), row.description);
        EXPECT_EQ(image.payload, row.payload) << row.description;
    }
}

TEST(Vdk1, AMutatedContainerIsRefusedOrLoadsAsWhatItHolds) {
    std::mt19937 random(20);
    const test::TempDir dir;
    std::set<std::string> outcomes;
    for (int round = 0; round < 300; ++round) {
        Bytes file = rigmedia::wrap_vdk(kPet, 1, test::random_bytes(random, 12));
        // The flipped bit may hit the mark, the machine, the type, the size or the payload; every
        // fourth file is also cut, or padded with zeros, to between 0 and 39 bytes.
        file[random() % file.size()] ^= 1 << random() % 8;
        if (round % 4 == 0) file.resize(random() % 40);

        const rigmedia::Image image = rigmedia::load(dir.write("medium", file), kPet, kLargest);
        outcomes.insert(!image.ok ? image.error : image.is_vdk ? "VDK" : "native");
        if (!image.ok) continue;
        const Bytes rewrapped = rigmedia::wrap_vdk(kPet, image.media_type, image.payload);
        ASSERT_EQ(image.is_vdk ? rewrapped : image.payload, file) << round;
    }
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre("VDK", "native", "VDK size mismatch",
                                                        "VDK is for a different machine"));
}

TEST(Vdk1, WhatCannotBeReadOrIsTooLongIsRefused) {
    const test::TempDir dir;
    const std::string huge = dir.write("huge", "");
    // The size is 3 GiB; the u64 keeps the shift from overflowing an int.
    std::filesystem::resize_file(huge, u64{3} << 30);
    for (const std::string& path : {dir.path(), dir.path("missing")}) {
        EXPECT_EQ(rigmedia::load(path, kPet, kLargest).error, "cannot open " + path);
    }
    EXPECT_EQ(rigmedia::load(huge, kPet, kLargest).error,
              huge + " is too large (more than 64 bytes)");
}

TEST(Vdk1, ExtensionStartsAtTheLastDot) {
    EXPECT_EQ(rigmedia::lower_ext("a.b/DISK.D64"), ".d64");
    EXPECT_EQ(rigmedia::lower_ext("noext"), "");
}

}  // namespace
