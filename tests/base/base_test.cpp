#include <gmock/gmock.h>

#include <climits>

#include "base/assembler.h"
#include "base/file.h"
#include "base/geometry.h"
#include "base/glyphs.h"
#include "base/text.h"
#include "tests/support/files.h"

namespace {

using base::ReadResult;

TEST(Text, LeadingNumbersSaturate) {
    constexpr struct {
        std::string_view text;
        int value;
    } kCases[] = {
        {"640x480", 640},
        {" -5", -5},
        {"+7up", 7},
        {"", 0},
        {"-", 0},
        {"x1", 0},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const auto& row : kCases) EXPECT_EQ(base::leading_int(row.text), row.value) << row.text;
}

TEST(File, ReadsUpToItsLimitAndNoFurther) {
    const test::TempDir dir;
    std::mt19937 random(1);
    const Bytes contents = test::random_bytes(random, 2 * 65536);
    const std::string path = dir.write("image", contents);

    Bytes bytes;
    EXPECT_EQ(base::read_file(path, contents.size(), bytes), ReadResult::ok);
    EXPECT_EQ(bytes, contents);
    EXPECT_EQ(base::read_file(path, contents.size() - 1, bytes), ReadResult::too_large);
    EXPECT_EQ(base::read_file(path, 10, bytes), ReadResult::too_large);
    EXPECT_EQ(bytes.size(), 11u);
    EXPECT_EQ(base::read_file(dir.path("missing"), 10, bytes), ReadResult::unreadable);
    EXPECT_EQ(base::read_file(dir.path(), 10, bytes), ReadResult::unreadable);
}

TEST(File, AWholeFileIsRefusedInWords) {
    const test::TempDir dir;
    const std::string path = dir.write("image", Bytes(11));
    Bytes bytes;
    std::string err;
    EXPECT_TRUE(base::read_whole_file(path, 11, bytes, err));
    EXPECT_EQ(bytes.size(), 11u);
    EXPECT_FALSE(base::read_whole_file(path, 10, bytes, err, "ROM "));
    EXPECT_EQ(err, "ROM " + path + " is too large (more than 10 bytes)");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(base::read_whole_file(dir.path(), 10, bytes, err, "ROM "));
    EXPECT_EQ(err, "cannot open ROM " + dir.path());
}

TEST(Geometry, RoundedCornersAreCutAway) {
    constexpr Rect kBox{10, 10, 40, 20};
    EXPECT_FALSE(rounded_contains(kBox, 8, 11, 11));
    EXPECT_FALSE(rounded_contains(kBox, 8, 48, 28));
    EXPECT_TRUE(rounded_contains(kBox, 8, 18, 10));
    EXPECT_TRUE(rounded_contains(kBox, 0, 49, 29));
    EXPECT_FALSE(rounded_contains(kBox, 0, 50, 29));
    EXPECT_TRUE(rounded_contains(kBox, 99, 30, 10));
}

TEST(Glyphs, LowerCaseIsCapitalsAndStrangersAreBoxes) {
    using base::font5x7_glyph;
    constexpr base::Glyph kBox = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};
    EXPECT_EQ(font5x7_glyph('a'), font5x7_glyph('A'));
    for (int code = 0; code < 256; ++code) {
        const bool printable = code >= ' ' && code <= '~';
        EXPECT_EQ(font5x7_glyph(static_cast<char>(code)) != kBox, printable) << code;
    }
}

constexpr void listing(base::Assembler& a) {
    a.origin(0x1200);
    a.label("top");
    a(0x18, a.rel8("text"));
    a(0x18, a.rel8("top"));
    a(a.le16("text"), a.be16("text"), a.le16(0xABCD));
    a.label("text");
    a("HI", 0);
}

TEST(Assembler, ResolvesLabelsInBothDirections) {
    EXPECT_THAT(
        base::assemble<listing>(),
        testing::ElementsAre(0x18, 8, 0x18, 0xFC, 0x0A, 0x12, 0x12, 0x0A, 0xCD, 0xAB, 'H', 'I', 0));
}

TEST(Assembler, RefusesUnknownLabelsAndLongBranches) {
    base::Assembler a;
    a(a.rel8("far"));
    EXPECT_THROW(a.link(), std::logic_error);
    a(std::string(128, ' '));
    a.label("far");
    EXPECT_THROW(a.link(), std::logic_error);
}

}  // namespace
