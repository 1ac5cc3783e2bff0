/*
 * Checks the pixels that the TRS-80 and ZX81 renderers put into a Frame, the test pictures, and
 * the parsing of mode names. No processor runs here: the tests fill video memory or RAM by hand,
 * or draw straight into an empty frame. Results are compared as rows of characters cut out by art,
 * or as a total of set pixels from ink, which also notices drawing outside the area that was cut
 * out.
 */
#include <gmock/gmock.h>

#include "panel/machines/trs80/display.h"
#include "panel/machines/zx81/display.h"

namespace {

using monochrome::Frame;
using Art = std::vector<std::string>;

/// One character for every `step` pixels each way.
Art art(const Frame& f, Rect area, int step = 1) {
    Art rows;
    for (int y = area.y; y < area.bottom(); y += step) {
        std::string& row = rows.emplace_back();
        // Only the top left pixel of each square is looked at, so with a step of 4 an area of 24
        // by 12 becomes 6 by 3 characters.
        for (int x = area.x; x < area.right(); x += step) row += f.row(y)[x] ? '#' : '.';
    }
    return rows;
}

int ink(const Frame& f) { return std::ranges::count(f.pixels, 1); }

TEST(Trs80Display, DrawsGlyphsAndBlocksInBothWidths) {
    trs80::Trs80Machine machine;
    machine.video[64] = 'r';
    // The low six bits form a grid two wide and three high, counted from the top left. Bits 1, 2
    // and 5 light the top right, middle left and bottom right blocks, each 4 by 4 pixels.
    machine.video[65] = 0x80 | 0b100110;
    // With 64 characters to a row, 96 is row 1, column 32: the first column that the wide mode has
    // no room for. 0xBF fills its whole cell.
    machine.video[96] = 0xBF;
    const Art narrow = {"............####", ".#####......####", ".#####......####",
                        ".##...#.....####", ".##...#.####....", ".#####..####....",
                        ".#####..####....", ".##.#...####....", ".##..#......####",
                        ".##...#.....####", "............####", "............####"};
    const Frame plain = render(machine, trsdisplay::Mode::live);
    EXPECT_EQ(art(plain, {0, 12, 16, 12}), narrow);

    machine.wide = true;
    const Frame wide = render(machine, trsdisplay::Mode::live);
    Art doubled;
    for (const std::string& row : narrow) {
        doubled.emplace_back();
        for (const char c : row) doubled.back().append(2, c);
    }
    EXPECT_EQ(art(wide, {0, 12, 32, 12}), doubled);
    // The 8 by 12 cell drops out before the doubling, since each remaining pixel becomes two.
    EXPECT_EQ(ink(wide), 2 * (ink(plain) - 8 * 12)) << "column 32 is off the screen";
}

TEST(Zx81Display, DrawsCharactersAndBlockCodesAndTheirInverses) {
    zx81::Zx81Machine machine;
    machine.demo = false;
    // This is the high byte of a pointer. RAM starts at 0x4000, so address 0x5000 is ram[0x1000],
    // where the characters go.
    machine.ram[0x0D] = 0x50;  // D_FILE
    // Bit 7 inverts a character: 0xB1 is 0x31 with each pixel flipped.
    std::ranges::copy(Bytes{0x31, 0xB1, 0x06, 0x81, 0x08, 0x09, 0x8A}, &machine.ram[0x1000]);
    EXPECT_EQ(art(render(machine, zxdisplay::Mode::live), {0, 0, 56, 8}),
              (Art{"........############....####....#.#.#.#..........#.#.#.#",
                   ".#......#.##########....####.....#.#.#.#........#.#.#.#.",
                   ".#......#.##########....####....#.#.#.#..........#.#.#.#",
                   ".#......#.##########....####.....#.#.#.#........#.#.#.#.",
                   ".#......#.######....############........#.#.#.#..#.#.#.#",
                   ".#......#.######....############.........#.#.#.##.#.#.#.",
                   ".#......#.######....############........#.#.#.#..#.#.#.#",
                   ".#####..#.....##....############.........#.#.#.##.#.#.#."}));
}

TEST(MonochromeDisplays, TextIsClippedAndOnlyTheZx81sReplacesItsCell) {
    Frame trs(512, 192), zx(256, 192);
    // Columns 60 to 63 take four of the ten dashes, each 6 by 2 pixels, and the rest must not run
    // on into the next row.
    trsdisplay::put_text(trs, 60, 0, "----------", false);
    const int four_dashes = ink(trs);
    EXPECT_EQ(four_dashes, 4 * 6 * 2);
    // An inverse blank is a solid 8 by 8 cell, and only columns 30 and 31 are left in the row.
    zxdisplay::put_text(zx, 30, 23, "     ", true);
    EXPECT_EQ(ink(zx), 2 * 64);

    // All three characters fall outside both frames from each of these starts; from column -3 they
    // end at -1. A single one drawn by mistake would change the counts below.
    for (const auto& [col, row] : {std::pair{64, 0}, {-3, 0}, {0, -1}, {0, 24}}) {
        trsdisplay::put_text(trs, col, row, "XXX", true);
        zxdisplay::put_text(zx, col, row, "XXX", true);
    }
    // On the TRS-80 a blank adds no pixels and leaves the dash beneath it; on the ZX81 it clears
    // its cell, so one of the two solid cells goes.
    trsdisplay::put_text(trs, 60, 0, " ", false);
    zxdisplay::put_text(zx, 30, 23, " ", false);
    EXPECT_EQ(ink(trs), four_dashes);
    EXPECT_EQ(ink(zx), 64);
}

TEST(MonochromeDisplays, TestPicturesHaveTheirPartsInPlace) {
    const Frame boot = render(trs80::Trs80Machine(), trsdisplay::Mode::boot);
    const Frame text64 = trsdisplay::text64_frame(), text32 = trsdisplay::text32_frame();
    const Frame semi = trsdisplay::semi_frame(), demo = zxdisplay::text_demo_frame();
    const Frame block = zxdisplay::block_frame(), hires = zxdisplay::hires_frame();
    // Each case cuts out a spot small enough to write down, where a part shifted by a few pixels
    // would show.
    const struct {
        const char* what;
        Art seen, expected;
    } cases[] = {
        {"boot cursor", art(boot, {6, 69, 3, 4}), {"...", "##.", "##.", "..."}},
        {"text64 blocks", art(text64, {224, 144, 24, 12}, 4), {"#...#.", ".#..##", "##..##"}},
        {"text32 cursor", art(text32, {14, 129, 3, 4}), {"...", "##.", "##.", "..."}},
        {"semi corner",
         art(semi, {480, 0, 32, 16}, 4),
         {"########", ".......#", ".#.....#", "#......#"}},
        {"semi chequer", art(semi, {112, 172, 12, 12}, 4), {"#..", ".#.", "..."}},
        {"semi ring", art(semi, {372, 96, 24, 4}, 4), {"..###."}},
        {"demo codes", art(demo, {112, 112, 8, 16}, 4), {"##", ".#", "..", "#."}},
        {"block diagonal's end", art(block, {184, 176, 12, 12}, 4), {"#..", ".#.", "..."}},
        {"block ring", art(block, {184, 96, 20, 4}, 4), {"..##."}},
        {"hires diagonal", art(hires, {220, 0, 5, 3}), {"#####", "..#.#", ".#..#"}},
        {"hires ring", art(hires, {189, 97, 6, 1}), {".####."}},
        {"hires chequer", art(hires, {5, 161, 16, 8}, 4), {"..#.", ".#.#"}},
    };
    for (const auto& row : cases) EXPECT_EQ(row.seen, row.expected) << row.what;
}

TEST(MonochromeDisplays, AnUnknownModeNameChangesNothing) {
    // Starting from a mode other than live tells an untouched value from one reset to a default.
    auto trs = trsdisplay::Mode::semi;
    EXPECT_FALSE(parse_mode("LIVE", trs));
    EXPECT_EQ(trs, trsdisplay::Mode::semi);
    EXPECT_TRUE(parse_mode("64", trs));
    EXPECT_EQ(trs, trsdisplay::Mode::live);

    auto zx = zxdisplay::Mode::hires;
    EXPECT_FALSE(parse_mode("", zx));
    EXPECT_TRUE(parse_mode("text", zx));
    EXPECT_EQ(zx, zxdisplay::Mode::live);
}

}  // namespace
