/*
 * Fills the machine's video memory with a named picture that exercises one display mode. The entry
 * point resets the soft switches and blanks both RAM banks, then hands over to a loader. A loader
 * sets its switches before it draws, because the text and dot writers read col80 from the machine
 * to choose the bank and the row width.
 */
#include "base/bits.h"
#include "single/apple2e/video.h"

namespace a2disp {
namespace {

using namespace appleiie;

enum class Style { normal, inverse, flashing };

constexpr u8 screen_code(char ch, Style style) {
    if (style == Style::normal) return ch | kNormal;
    // Inverse 'A' becomes 0x01 and flashing 'A' 0x41, the two ranges that draw_text tells apart.
    return (ch & 0x3F) | (style == Style::flashing ? 0x40 : 0);
}

void print(Machine& m, int row, int column, std::string_view text, Style style = Style::normal) {
    const bool col80 = m.switches.col80;
    // Text is cut at the right edge. The column must not exceed the row width, since a negative
    // count would turn into a huge one.
    for (const char ch : text.substr(0, (col80 ? 2 * kRowBytes : kRowBytes) - column)) {
        column_byte(m, col80, text_row(kTextPage1, row), column++) = screen_code(ch, style);
    }
}

/// Fills the graphics above the mixed text with the dots for which `lit(x, y)` holds.
template <class Lit>
void plot(Machine& m, int shifted_from_line, Lit lit) {
    const bool col80 = m.switches.col80;
    for (int y = 0; y < kMixedHeight; ++y) {
        for (int column = 0; column < (col80 ? 2 * kRowBytes : kRowBytes); ++column) {
            // Bit 7 is no dot; in single width it picks the blue and orange pair.
            u8 byte = y >= shifted_from_line ? 0x80 : 0;
            for (int dot = 0; dot < 7; ++dot) byte |= lit(7 * column + dot, y) << dot;
            column_byte(m, col80, hires_line(kHiresPage1, y), column) = byte;
        }
    }
}

void load_text80(Machine& m) {
    m.switches.col80 = true;
    print(m, 2, 0, "APPLE IIE 80-COLUMN TEXT - 80X24, 7X8 CELLS, EVEN COLS IN AUX RAM");
    print(m, 4, 0, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789");
    print(m, 6, 0, "40-COL IS 14PX CELLS ON THE SAME 560X192 RASTER; 80-COL IS 7PX");
    print(m, 8, 0, "]10 PRINT \"HELLO\" : GOTO 10");
    print(m, 12, 0, "INVERSE", Style::inverse);
    print(m, 12, 10, "FLASHING", Style::flashing);
}

void load_lores(Machine& m) {
    for (int row = 0; row < kMixedHeight / 8; ++row) {
        for (int i = 0; i < kRowBytes; ++i) {
            m.main_ram[text_row(kTextPage1, row) + i] = (row + i) % 16 | (2 * i + row) % 16 << 4;
        }
    }
    print(m, 20, 2, "LO-RES 40X48 - 16 COLOURS, MIXED TEXT");
    print(m, 22, 2, "]GR : COLOR=9 : PLOT 20,20");
}

void load_double_hires(Machine& m) {
    m.switches.hires = m.switches.col80 = m.switches.dhires = true;
    plot(m, kHeight, [](int x, int y) {
        // A bar is 36 dots, nine whole colour cells, and dot x carries bit x % 4 of the colour
        // number. Steps run past 15, but only their low four bits are used, so 17 shows as 1.
        const int bars = x / 36, steps = y / 8 + x / 4;
        return base::bit(y < 64 ? bars : steps, x % 4);
    });
    print(m, 21, 0, "DOUBLE HI-RES 560X192 MONO / 140X192 16 COLOURS");
}

void load_hires(Machine& m) {
    m.switches.hires = true;
    plot(m, 80, [](int x, int y) {
        if (y < 40) return x % 2 == 0;
        if (y >= 120) return base::bit(x, 3) == base::bit(y, 3);
        const int dx = x - 140, dy = 2 * y - 160, square = dx * dx + dy * dy;
        const bool ring = square > 4200 && square < 5600;
        return ring || x == y + 60 || x + y == 220;
    });
    print(m, 20, 2, "HI-RES 280X192 - ARTIFACT COLOURS");
    print(m, 22, 2, "]HGR : HCOLOR=3 : HPLOT 0,0 TO 279,159");
}

}  // namespace

void load_test_pattern(Machine& m, std::string_view name) {
    SoftSwitches& mode = m.switches;
    m.powered = true;
    mode.text = name == "text80";
    mode.mixed = !mode.text;
    mode.page2 = mode.hires = mode.col80 = mode.dhires = false;
    m.main_ram.fill(kBlank);
    m.aux_ram.fill(kBlank);

    if (name == "text80") return load_text80(m);
    if (name == "lores") return load_lores(m);
    if (name == "dhgr") return load_double_hires(m);
    load_hires(m);
}

}  // namespace a2disp
