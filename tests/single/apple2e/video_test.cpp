/*
 * Pokes bytes into main or auxiliary memory, sets soft switches and compares pixels of the
 * rendered Apple IIe screen with expected colours or dot strings. The pixel helpers render afresh
 * at each call from the fixture's machine, flash phase and colour setting, so a change made
 * between two expectations shows in the second.
 */
#include "single/apple2e/video.h"

#include <gmock/gmock.h>

#include "tests/support/pictures.h"

namespace a2disp {
namespace {

using testing::ElementsAre;

constexpr u32 kInk = 0x010203, kWhite = 0xFFFFFF;
constexpr u32 kViolet = 0xC040FF, kGreen = 0x40DC40, kBlue = 0x4080FF, kOrange = 0xFF8020;

class AppleVideoTest : public testing::Test {
protected:
    AppleVideoTest() { m.powered = true; }

    ScreenFrame picture() const { return render(m, flash, colour, Srgb::from(kInk)); }

    /// Every `step`th pixel from (x, y) on.
    std::vector<u32> pixels(int x, int y, int count, int step = 1) const {
        const ScreenFrame frame = picture();
        std::vector<u32> found;
        for (int i = 0; i < count; ++i) found.push_back(frame.at(x + i * step, y));
        return found;
    }

    // Tells ink from everything else: '#' is a pixel equal to kInk, '.' is any other colour. A
    // 40-column character spans 14 pixels, two for each dot, and an 80-column one spans 7.
    std::string dots(int x, int y, int count) const {
        std::string text;
        for (const u32 pixel : pixels(x, y, count)) text += pixel == kInk ? '#' : '.';
        return text;
    }

    appleiie::Machine m;
    appleiie::SoftSwitches& mode = m.switches;
    bool flash = false, colour = true;
};

TEST_F(AppleVideoTest, OffIsADarkTube) {
    m.powered = false;
    EXPECT_EQ(test::count_pixels(picture(), 0x0A120A), 560 * 192);
}

TEST_F(AppleVideoTest, TextIsNormalInverseOrFlashing) {
    constexpr struct {
        u8 code;
        bool flash;
        const char* top_row;
    } kCases[] = {
        {0xCC, true, "..##.........."},  {0x0C, false, "##..##########"},  // L
        {0x4C, false, "..##.........."}, {0x4C, true, "##..##########"},
        {0xE1, false, "......##......"},  // "!", for want of lower case
    };
    for (const auto& c : kCases) {
        // Row 9 starts at 0x0400 + 0x80 * (9 % 8) + 40 * (9 / 8) = 0x04A8. Column 39 is the last,
        // so its 14 pixels end at the right edge.
        m.main_ram[0x04A8 + 39] = c.code;  // row 9
        flash = c.flash;
        EXPECT_EQ(dots(39 * 14, 72, 14), c.top_row) << int{c.code};
    }
}

TEST_F(AppleVideoTest, EightyColumnsInterleaveTheBanksAndIgnorePage2) {
    m.aux_ram[0x0400] = 'L' | 0x80;
    m.main_ram[0x0400] = 'T' | 0x80;
    // Bit 7 is clear, so this space is inverse and page 2 shows 14 ink pixels. In 80 columns the
    // auxiliary L takes the first 7 pixels and the main T the next 7.
    m.main_ram[0x0800] = ' ';
    mode.page2 = true;
    EXPECT_EQ(dots(0, 0, 14), "##############");
    mode.col80 = true;
    EXPECT_EQ(dots(0, 0, 14), ".#......#####.");
}

TEST_F(AppleVideoTest, LoresBlocksAreNibblesAndGiveWayToMixedText) {
    mode.text = false;
    // The low nibble, 1, colours the upper four lines of the cell, and the high nibble, 9, the
    // lower four. Read as text, 0x91 is a Q.
    m.main_ram[0x0400] = m.main_ram[0x0650] = 0x91;  // rows 0 and 20
    m.aux_ram[0x0400] = 0x0F;
    EXPECT_THAT(pixels(13, 3, 2), ElementsAre(0xE31E60, 0));
    EXPECT_THAT(pixels(0, 4, 1), ElementsAre(0xFF6A3C));
    EXPECT_THAT(pixels(0, 160, 1), ElementsAre(0xE31E60));
    mode.mixed = mode.col80 = true;
    EXPECT_THAT(pixels(6, 0, 2), ElementsAre(kWhite, 0xE31E60));
    EXPECT_EQ(dots(7, 160, 7), "..###..");  // Q
}

TEST_F(AppleVideoTest, HiresDotsAreColouredAloneAndWhiteTogether) {
    mode.text = false;
    mode.hires = mode.page2 = true;
    // On page 2, 73 = 64 + 8 + 1 adds 40 for the second third, 0x80 for the text row and 0x400 for
    // the line within it.
    u8* line = &m.main_ram[0x4000 + 0x400 + 0x80 + 40];  // line 73
    // Bit 0 is the leftmost dot, so these bytes light dots 0, 3, 6, then 7, 9, 12, then 16. Dots 6
    // and 7 touch and turn white; bit 7 swaps violet and green for blue and orange.
    line[0] = 0b0'1001001;
    line[1] = 0b1'0100101;
    line[2] = 0b1'0000100;
    line[39] = 0b0'1000000;
    // This dot follows dot 279 in memory but not on the screen, so the last dot must stay green,
    // not white.
    line[40] = 0b0'0000001;  // the next third of the screen
    EXPECT_THAT(pixels(1, 73, 17, 2), ElementsAre(kViolet, 0, 0, kGreen, 0, 0, kWhite, kWhite, 0,
                                                  kOrange, 0, 0, kBlue, 0, 0, 0, kBlue));
    EXPECT_THAT(pixels(558, 73, 2), ElementsAre(kGreen, kGreen));
}

TEST_F(AppleVideoTest, DoubleHiresIsFourDotsAColourOrOneAPixel) {
    mode.text = false;
    mode.hires = mode.col80 = mode.dhires = mode.page2 = true;
    // The auxiliary byte lights dots 0 to 4 and the main byte dot 7. In fours that is 1111, white,
    // then 1001, colour 9, then black.
    m.aux_ram[0x2000] = 0x9F;  // bit 7 is no dot
    m.main_ram[0x2000] = 0x01;
    EXPECT_THAT(pixels(3, 0, 3, 4), ElementsAre(kWhite, 0xFF6A3C, 0));
    colour = false;
    EXPECT_THAT(pixels(4, 0, 5), ElementsAre(0xF0FFF0, 0, 0, 0xF0FFF0, 0));
}

TEST_F(AppleVideoTest, TestPicturesShowTheirModes) {
    load_test_pattern(m, "dhgr");
    EXPECT_THAT(pixels(0, 0, 16, 36), testing::ElementsAreArray(palette()));

    // A name that is not known gives the hires picture.
    load_test_pattern(m, "anything");
    EXPECT_THAT(pixels(0, 0, 3, 2), ElementsAre(kViolet, 0, kViolet));
    EXPECT_EQ(m.text_screen()[22], "  ]HGR : HCOLOR=3 : HPLOT 0,0 TO 279,159");

    load_test_pattern(m, "lores");
    EXPECT_THAT(pixels(14, 12, 2, 14), ElementsAre(palette()[3], palette()[5]));

    load_test_pattern(m, "text80");
    EXPECT_EQ(dots(0, 12 * 8 + 7, 71), std::string(49, '#') + std::string(22, '.'));
    flash = true;
    EXPECT_EQ(dots(69, 12 * 8 + 7, 58), "." + std::string(56, '#') + ".");
}

}  // namespace
}  // namespace a2disp
