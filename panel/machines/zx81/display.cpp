/*
 * Draws the 256x192 picture for the ZX81's monitor, from the machine's cells or as one of four
 * test pictures. Characters and block codes alike become shapes of eight bytes, which add_cell
 * puts into a frame. render picks the picture by mode and builds it afresh on each call, so
 * nothing is kept from one to the next.
 */
#include "panel/machines/zx81/display.h"

#include "base/glyphs.h"
#include "base/names.h"

namespace zxdisplay {
namespace {

using monochrome::on_ring;

constexpr int kWidth = 256, kHeight = 192;
constexpr int kCell = 8;
constexpr int kBlock = 4;
constexpr int kLastBlockCode = 10;
constexpr int kCursorRow = 22;

/// Rows from the top; bit 7 is the leftmost pixel.
using Shape = std::array<u8, kCell>;

/// The blank row is at the top.
Shape character_shape(char ch) {
    Shape shape = base::glyph_cell(base::font5x7_glyph(ch));
    // The last row comes round to the top and the other seven move down by one.
    std::ranges::rotate(shape, shape.end() - 1);
    return shape;
}

/// Codes 0 to 7 are made of quarters; 8, 9 and 10 are grey above, below and throughout. A real
/// ZX81 has the quarters mirrored, and 8 and 10 the other way round.
Shape block_shape(int code) {
    constexpr u8 kLeft = 0xF0, kRight = 0x0F;
    Shape shape{};
    for (int y = 0; y < kCell; ++y) {
        const bool upper = y < kCell / 2;
        if (code >= 8) {
            // Each half stays blank for the one code that lacks it, 9 above and 8 below, so 10 is
            // grey in both. The two bytes alternate by row to stagger the dots.
            if (code != (upper ? 9 : 8)) shape[y] = y % 2 ? 0x55 : 0xAA;
        } else if (upper) {
            // Bit 1 is the upper left quarter and bit 0 the upper right: code 6 gives the upper
            // left here and, by bit 2, the lower right below.
            shape[y] = (code & 2 ? kLeft : 0) | (code & 1 ? kRight : 0);
        } else {
            // No bit sets the lower left quarter. Only inverse video fills it, so eight codes and
            // their inverses make all sixteen patterns.
            shape[y] = code & 4 ? kRight : 0;
        }
    }
    return shape;
}

/// On a cell that is still paper.
void add_cell(Frame& f, int col, int row, const Shape& shape, bool inverse) {
    for (int y = 0; y < kCell; ++y) {
        f.add_dots(col * kCell, row * kCell + y, inverse ? ~shape[y] : shape[y]);
    }
}

Frame boot_frame() {
    Frame f(kWidth, kHeight);
    put_text(f, 0, kCursorRow, "K", true);
    return f;
}

Frame live_frame(const zx81::Zx81Machine& machine) {
    Frame f(kWidth, kHeight);
    const auto cells = machine.screen();
    for (int row = 0; row < zx81::kRows; ++row) {
        for (int col = 0; col < zx81::kColumns; ++col) {
            const zx81::Zx81Cell& cell = cells[row][col];
            // Code 0, the space, counts as a block and comes out blank. Cells without a code, as
            // the demo program's are, go by their character.
            const bool graphic = cell.coded && cell.code <= kLastBlockCode;
            add_cell(f, col, row, graphic ? block_shape(cell.code) : character_shape(cell.ch),
                     cell.inverse);
        }
    }
    return f;
}

}  // namespace

bool parse_mode(std::string_view s, Mode& m) {
    // "text" is another name for the live screen; the text test picture is "demo".
    static constexpr base::Named<Mode> kNames[] = {
        {"live", Mode::live},    {"text", Mode::live},   {"boot", Mode::boot},
        {"demo", Mode::demo},    {"block", Mode::block}, {"hires", Mode::hires},
        {"hi-res", Mode::hires},
    };
    return base::look_up(kNames, s, m);
}

void put_text(Frame& f, int col, int row, const char* text, bool inverse) {
    for (; *text && col < zx81::kColumns; ++col) {
        // add_cell only adds dots, so whatever is there has to be cleared first, such as the test
        // card under a caption.
        f.fill({col * kCell, row * kCell, kCell, kCell}, false);
        add_cell(f, col, row, character_shape(*text++), inverse);
    }
}

Frame text_demo_frame() {
    static constexpr monochrome::TextLine kLines[] = {
        {.row = 0, .text = " ZX81 32X24 TEXT - 8X8 CELLS   ", .inverse = true},
        {.row = 2, .text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {.row = 3, .text = "0123456789 .,:;+-*/=<>?()$\""},
        {.row = 5, .text = "BLACK ON WHITE, INVERSE VIDEO:"},
        {.row = 6, .text = " INVERSE TITLE BAR ", .inverse = true},
        {.row = 8, .text = "10 PRINT \"HELLO\""},
        {.row = 9, .text = "20 GOTO 10"},
        {.row = 10, .text = "RUN"},
        {.row = 11, .text = "HELLO"},
        {.row = 13, .text = "BLOCK CODES 0-10 + INVERSE:"},
        {.row = 17, .text = "NO LOWERCASE IN THIS CHARSET"},
    };
    // The boot picture's K stays at the left of the cursor row, and its caption starts two columns
    // on.
    Frame f = boot_frame();
    put_text(f, 2, kCursorRow, "CURSOR = KEYWORD MODE", false);
    for (const auto& line : kLines) put_text(f, 0, line.row, line.text, line.inverse);
    for (int code = 0; code <= kLastBlockCode; ++code) {
        add_cell(f, 2 * code, 14, block_shape(code), false);
        add_cell(f, 2 * code, 15, block_shape(code), true);
    }
    return f;
}

Frame block_frame() {
    Frame f(kWidth, kHeight);
    monochrome::draw_test_card(
        f, {.block = kBlock, .diagonal = {4, 2, 44, 44}, .chequerboard = {4, 36, 16, 8}});
    // Scaling by 4/3 about row 24 makes the 48 rows span about as much as the 64 columns, so the
    // ring comes out wider than it is tall.
    f.plot(kBlock, [](int c, int r) { return on_ring(c - 32, (4 * r - 96) / 3, 226, 323); });
    put_text(f, 8, 1, "64X48 BLOCKS", true);
    return f;
}

Frame hires_frame() {
    Frame f(kWidth, kHeight);
    monochrome::draw_test_card(
        f,
        {.block = 1, .diagonal = {32, 0, 192, 192}, .chequerboard = {8, 160, 48, 24}, .square = 4});
    f.plot(1, [](int x, int y) {
        return x % 16 == 0 || y % 16 == 0 || on_ring(x - 128, y - 96, 3845, 4355);
    });
    put_text(f, 9, 1, "256X192 HI-RES TEST", true);
    return f;
}

Frame render(const zx81::Zx81Machine& machine, Mode mode) {
    switch (mode) {
    case Mode::live: return live_frame(machine);
    case Mode::boot: return boot_frame();
    case Mode::block: return block_frame();
    case Mode::hires: return hires_frame();
    // The demo mode has no case of its own and ends up here.
    default: return text_demo_frame();
    }
}

}  // namespace zxdisplay
