/*
 * Draws the monitor's picture as 512x192 dots. `render` picks either the live screen, built from
 * the machine's cells, or a fixed page that ignores the machine. Both paths end in `draw_glyph`
 * and `draw_blocks`, which place their dots through `cell_at`, so the wide mode's doubled cells
 * are worked out in one place. A new frame starts dark and drawing only lights dots.
 */
#include "panel/machines/trs80/display.h"

#include "base/glyphs.h"
#include "base/names.h"

namespace trsdisplay {
namespace {

using monochrome::TextLine;

constexpr int kWidth = 512, kHeight = 192;
constexpr int kCellHeight = 12;
constexpr int kBlock = 4;

constexpr int columns(bool wide) { return wide ? trs80::kColumns / 2 : trs80::kColumns; }

// A cell is 512 / 64 = 8 dots wide, or 512 / 32 = 16 in wide mode; the height stays 12.
constexpr Rect cell_at(int col, int row, bool wide) {
    const int width = kWidth / columns(wide);
    return {col * width, row * kCellHeight, width, kCellHeight};
}

/// Each of four dots twice.
constexpr u8 doubled(u8 dots) {
    // The sums spread the four dots to every other bit, and times 3 also fills the bit above each:
    // 1010 spreads to 01000100 and becomes 11001100.
    return ((dots & 8) * 8 + (dots & 4) * 4 + (dots & 2) * 2 + (dots & 1)) * 3;
}

void draw_glyph(Frame& f, int col, int row, char ch, bool wide) {
    constexpr int kInkRows = 9;
    const base::Glyph& glyph = base::font5x7_glyph(ch);
    const Rect cell = cell_at(col, row, wide);
    // Seven font rows are stretched to nine, so the source rows run 0, 0, 1, 2, 3, 3, 4, 5, 6.
    for (int i = 0; i < kInkRows; ++i) {
        // Five columns become six by showing the leftmost twice, between two dark ones.
        const u8 bits = glyph[i * base::kGlyphHeight / kInkRows];
        // For 10001 the left dot lands on bits 6 and 5 and the right one on bit 1: 01100010. Bits
        // 7 and 0 stay dark, which keeps neighbouring characters apart.
        const u8 dots = (bits & 0x10) << 2 | bits << 1;
        // The ink takes rows 1 to 9 of the cell, leaving one dark row above and two below.
        const int y = cell.y + 1 + i;
        if (wide) {
            // The eight dots become sixteen: the high nibble fills the left half of the cell, the
            // low nibble the right.
            f.add_dots(cell.x, y, doubled(dots >> 4));
            f.add_dots(cell.x + 8, y, doubled(dots & 0x0F));
        } else {
            f.add_dots(cell.x, y, dots);
        }
    }
}

void draw_blocks(Frame& f, int col, int row, u8 blocks, bool wide) {
    const Rect cell = cell_at(col, row, wide);
    const Rect top_left{cell.x, cell.y, cell.w / 2, kBlock};
    for (int k = 0; k < 6; ++k) {
        // Bits run left to right, then down: bit 0 is top left, bit 1 top right, bit 5 bottom
        // right. In a narrow cell bit 3 moves the block by 4 dots across and 4 down.
        if (base::bit(blocks, k)) f.fill(top_left.moved(k % 2 * top_left.w, k / 2 * kBlock));
    }
}

/// Lines of text, and a cursor at the start of `cursor_row`.
Frame page(std::initializer_list<TextLine> lines, int cursor_row, bool wide) {
    Frame f(kWidth, kHeight);
    for (const TextLine& line : lines) put_text(f, 0, line.row, line.text, wide);
    const Rect cursor = cell_at(0, cursor_row, wide);
    f.fill({cursor.x, cursor.bottom() - 2, cursor.w, 2});
    return f;
}

Frame boot_frame() {
    return page({{0, "TRS-80 MODEL III - 64X16 TEXT, 8X12 CELLS"},
                 {2, "INSERT SYSTEM DISK BEFORE BOOT"},
                 {3, "(FREE BOOT ROM + LDOS DISK BUNDLED)"}},
                5, false);
}

Frame live_frame(const trs80::Trs80Machine& machine) {
    Frame f(kWidth, kHeight);
    const auto cells = machine.screen();
    for (int row = 0; row < trs80::kRows; ++row) {
        for (int col = 0; col < columns(machine.wide); ++col) {
            const trs80::Trs80Cell& cell = cells[row][col];
            if (cell.graphic) {
                draw_blocks(f, col, row, cell.blocks, machine.wide);
            } else if (cell.ch != ' ') {
                draw_glyph(f, col, row, cell.ch, machine.wide);
            }
        }
    }
    return f;
}

}  // namespace

// Several names share a mode. Note that "64" means the live screen, while "text64" and "demo" give
// the fixed page.
bool parse_mode(std::string_view s, Mode& m) {
    static constexpr base::Named<Mode> kNames[] = {
        {"live", Mode::live},     {"64", Mode::live},       {"boot", Mode::boot},
        {"demo", Mode::text64},   {"text64", Mode::text64}, {"32", Mode::text32},
        {"wide", Mode::text32},   {"text32", Mode::text32}, {"semi", Mode::semi},
        {"graphics", Mode::semi},
    };
    return base::look_up(kNames, s, m);
}

void put_text(Frame& f, int col, int row, const char* text, bool wide) {
    // Stops at the row's end without wrapping: from column 60 of a narrow row, at most four
    // characters are drawn.
    for (; *text && col < columns(wide); ++col) draw_glyph(f, col, row, *text++, wide);
}

Frame text64_frame() {
    Frame f = page({{0, "TRS-80 64X16 TEXT - 512X192 DOTS ON 4:3 CRT"},
                    {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"},
                    {3, "abcdefghijklmnopqrstuvwxyz (MODEL III LOWER CASE)"},
                    {5, "10 PRINT \"HELLO FROM BASIC\""},
                    {6, "20 GOTO 10"},
                    {7, "READY"},
                    {8, ">RUN"},
                    {9, "HELLO FROM BASIC"},
                    {11, "SEMIGRAPHICS CELLS $80-$BF (2X3 BLOCKS):"}},
                   14, false);
    // Sixteen samples in every second column, with patterns 1, 5, 9 up to 61: the top left block
    // is always lit, the top right never, and the lower four count through all their combinations.
    for (int k = 0; k < 16; ++k) draw_blocks(f, 2 * k, 12, 4 * k + 1, false);
    return f;
}

Frame text32_frame() {
    return page({{0, "WIDE MODE 32X16"},
                 {2, "EACH CELL DOUBLED"},
                 {3, "16X12 DOTS"},
                 {5, "READY"},
                 {7, "ABCDEFGHIJKLMNOP"},
                 {8, "QRSTUVWXYZ 01234"}},
                10, true);
}

Frame semi_frame() {
    Frame f(kWidth, kHeight);
    monochrome::draw_test_card(
        f, {.block = kBlock, .diagonal = {6, 2, 44, 44}, .chequerboard = {6, 38, 24, 7}});
    // Rows count double because 128x48 blocks on a 4:3 screen are twice as tall as wide; without
    // that the ring would look like an upright oval. Its centre is column 64, row 24.
    f.plot(kBlock, [](int c, int r) { return monochrome::on_ring(c - 64, 2 * r - 48, 901, 1155); });
    put_text(f, 24, 1, "128X48 SEMIGRAPHICS", false);
    return f;
}

Frame render(const trs80::Trs80Machine& machine, Mode mode) {
    switch (mode) {
    case Mode::live: return live_frame(machine);
    case Mode::boot: return boot_frame();
    case Mode::text32: return text32_frame();
    case Mode::semi: return semi_frame();
    default: return text64_frame();
    }
}

}  // namespace trsdisplay
