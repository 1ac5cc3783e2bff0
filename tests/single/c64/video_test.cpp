/*
 * Sets registers and memory directly, renders the C64 picture and compares short runs of pixels,
 * written as colour digits, or counts of one colour. The fixture marks the machine as powered
 * without the power-on routine, so no demo is loaded and a test starts from the constructed state.
 * The 320 by 200 window begins at (32, 36) within the border, and the coordinates in the tests are
 * offsets from there.
 */
#include "single/c64/video.h"

#include <gmock/gmock.h>

#include "tests/support/pictures.h"

namespace {

using c64disp::Cell;

struct C64Video : testing::Test {
    c64::Machine machine;

    C64Video() { machine.powered = true; }

    void poke(std::initializer_list<std::pair<u16, u8>> pokes) {
        for (const auto& [address, value] : pokes) machine.cpu.write(address, value);
    }

    /// Pixels to the right of (x, y), as their colour numbers in hexadecimal.
    std::string pixels(int x, int y, int count = 8, bool blink = false) const {
        const c64disp::Frame frame = c64disp::render(machine, blink);
        std::string digits;
        for (const u32 pixel : std::span(frame.row(y) + x, count)) {
            // A pixel that is not in the palette makes find() return the end, index 16, which
            // picks the '?'.
            digits += "0123456789ABCDEF?"[std::ranges::find(c64disp::palette, pixel) -
                                          c64disp::palette.begin()];
        }
        return digits;
    }
    int count(u32 color) const {
        return test::count_pixels(c64disp::render(machine, false), color);
    }
};

TEST_F(C64Video, EachModeColoursItsBitsItsOwnWay) {
    // Bank 1, screen at $0800, characters or bitmap at $2000; cell 41 holds code $C1.
    poke({{0xDD00, 0x02}, {0xD018, 0x28}, {0x4800 + 41, 0xC1}});
    poke({{0xD021, 2}, {0xD022, 3}, {0xD023, 4}, {0xD024, 7}});
    poke({{0x6000 + 0x41 * 8 + 2, 0xE4},
          {0x6000 + 0x01 * 8 + 2, 0xF0},
          {0x6000 + 41 * 8 + 2, 0x1B}});
    const struct {
        const char* name;
        u8 d011, d016, color;
        const char* pixels;
    } cases[] = {
        {"text", 0x1B, 0x08, 0xD, "222DD2DD"},
        {"text by default", 0x00, 0x00, 0xD, "222DD2DD"},
        {"multicolour text", 0x1B, 0x18, 0xD, "22334455"},
        {"its plain cells", 0x1B, 0x18, 0x5, "22255255"},
        {"extended colour", 0x5B, 0x18, 0xD, "DDDD7777"},
        {"bitmap, never narrowed", 0x33, 0x07, 0xD, "111CC1CC"},
        {"multicolour bitmap", 0x7B, 0x18, 0xD, "22CC11DD"},
        {"display off", 0x0B, 0x08, 0xD, "EEEEEEEE"},
    };
    for (const auto& row : cases) {
        poke({{0xD011, row.d011}, {0xD016, row.d016}, {0xD800 + 41, row.color}});
        EXPECT_EQ(pixels(40, 46), row.pixels) << row.name;
    }
}

TEST_F(C64Video, NarrowScreenStartsAtTheSecondCellAndHidesSprites) {
    std::fill_n(&machine.ram[0x0400], 1000, 0xA0);
    std::fill_n(&machine.ram[0xD800], 1000, 1);
    std::fill_n(&machine.ram[0x2000], 63, 0xFF);
    poke({{0xD011, 0x13}, {0xD016, 0x07}, {0xD801, 2}});
    // The sprite covers x 10 to 33. It shows in the border at 30 and 31 but not inside the window,
    // where the hidden first column has the border's colour.
    poke({{0xD015, 1}, {0x07F8, 128}, {0xD000, 2}, {0xD001, 50}, {0xD027, 7}});
    EXPECT_EQ(pixels(30, 40, 20), "77666666662222222211");
    // Of the 38 by 24 cells left, one is red, so 911 cells of 64 pixels are white.
    EXPECT_EQ(count(0xFFFFFF), (38 * 24 - 1) * 64);
    EXPECT_EQ(count(0x40318D), 320 * 200 - 38 * 24 * 64);

    machine.power_off();
    EXPECT_EQ(count(0x12101C), 320 * 200);
}

TEST_F(C64Video, ThePictureBlinksACursorOnlyWhereNoKernalDoes) {
    // Row 2 and column 1 give cell 81, which appears at (40, 52).
    poke({{0x00D6, 2}, {0x00D3, 1}, {0x0400 + 81, 0x20}, {0xD800 + 81, 1}});
    EXPECT_EQ(pixels(40, 52, 8, true), "66666666");
    machine.has_basic = true;
    EXPECT_EQ(pixels(40, 52, 8, true), "11111111");
    EXPECT_EQ(pixels(40, 52, 8, false), "66666666");

    // A KERNAL reverses the cell itself: the picture leaves it as the KERNAL left it.
    machine.has_kernal = true;
    EXPECT_EQ(pixels(40, 52, 8, true), "66666666");
    poke({{0x0400 + 81, 0xA0}});
    EXPECT_EQ(pixels(40, 52, 8, true), "11111111");
}

TEST_F(C64Video, GlyphsComeFromTheRomOrTheBuiltInSet) {
    const struct {
        u8 code;
        int base;
        Cell cell;
    } cases[] = {
        {0x0C, 0x1000, {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x7C, 0x00}},  // L
        {0x94, 0x1800, {0xFF, 0xFF, 0x83, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF}},  // t, reversed
        {0x47, 0x1000, {0x38, 0x7C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x00}},  // disc
        {0x6B, 0x1800, {0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00}},  // triangle, inverted
    };
    for (const auto& row : cases)
        EXPECT_EQ(c64disp::glyph(machine, row.code, row.base), row.cell) << +row.code;

    machine.has_chargen = true;
    machine.chargen_rom[0x008] = 0x12;
    // The second character set starts 0x800 into the ROM. Code 0x81 reads the same glyph as 0x01
    // and inverts it, so 0x34 becomes 0xCB.
    machine.chargen_rom[0x808] = 0x34;
    EXPECT_EQ(c64disp::glyph(machine, 0x01, 0x1000)[0], 0x12);
    EXPECT_EQ(c64disp::glyph(machine, 0x81, 0x1800)[0], 0xCB);
}

TEST_F(C64Video, SpritesStackExpandAndCoverTheBorder) {
    // Pointers count in blocks of 64 bytes, so 128 and 129 mean 0x2000 and 0x2040.
    poke({{0xD015, 0x03}, {0x07F8, 128}, {0x07F9, 129}, {0x2000, 0x81}, {0x2040, 0xE4}});
    poke({{0xD027, 1}, {0xD028, 2}, {0xD025, 3}, {0xD026, 4}, {0xD01C, 0x02}});
    poke({{0xD001, 14}, {0xD003, 14}});
    // Sprite 1 reads 0xE4 as 11, 10, 01, 00, giving 44, 22, 33 and two clear pixels. Sprite 0 lies
    // in front and lights only its first and eighth pixels.
    EXPECT_EQ(pixels(7, 0, 10), "E142233E1E");
    EXPECT_EQ(pixels(8, 1), "EEEEEEEE");
    poke({{0xD010, 0x02}, {0xD01D, 0x02}, {0xD017, 0x02}, {0xD003, 13}});
    EXPECT_EQ(pixels(263, 0, 14), "E444422223333E");
}

TEST_F(C64Video, TestPatternsShowTheirShapes) {
    // Filling memory first means the pattern must write what it shows and cannot count on zeros.
    machine.ram.fill(0xFF);
    c64disp::load_test_pattern(machine, "text");
    EXPECT_EQ(machine.text_screen()[3], "  READY.                                ");
    EXPECT_EQ(pixels(312 + 9, 186, 6), "667766");  // the diamond's tip
    EXPECT_EQ(pixels(62, 116, 4) + pixels(62, 124, 4), "0011FFEE");

    poke({{0xD015, 0}});
    c64disp::load_test_pattern(machine, "hires");
    EXPECT_EQ(pixels(38, 36, 12), "001111111166");
    c64disp::load_test_pattern(machine, "multi");
    EXPECT_EQ(pixels(38, 36, 12), "003333333366");
}

}  // namespace
