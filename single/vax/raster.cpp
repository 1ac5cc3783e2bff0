#include "single/vax/raster.h"

#include <cstdlib>

#include "base/text.h"
#include "single/font/rigfont.h"

namespace vtdisplay {
namespace {

using vax::Cell;
using vax::Terminal;

constexpr int kCellHeight = Frame::kCellHeight, kLastRow = kCellHeight - 1, kMiddleRow = 5;
constexpr int kGlyphWidth = 7, kNarrowCell = 9, kFullCell = 10;
constexpr u16 kWholeRow = (1 << kFullCell) - 1;

/// A cell's rows, with dot x in bit x.
using Shape = std::array<u16, kCellHeight>;

/// The character generator: every shape, worked out once.
struct Generator {
    using Set = std::array<Shape, 256>;
    Set text = shapes([](char c, int x, int y) { return glyph_pixel(c, x - 1, y); });
    Set special = shapes([](char c, int x, int y) { return special_pixel(c, x, y, kFullCell); });
    Set narrow_special =
        shapes([](char c, int x, int y) { return special_pixel(c, x, y, kNarrowCell); });

    static Set shapes(bool (*lit)(char c, int x, int y)) {
        Set set{};
        for (int code = 0; code < 256; ++code) {
            for (int y = 0; y < kCellHeight; ++y) {
                for (int x = 0; x < kFullCell; ++x) set[code][y] |= lit(char(code), x, y) << x;
            }
        }
        return set;
    }
};

/// A row of a shape, one byte a dot.
constexpr auto kDots = [] {
    std::array<std::array<u8, kFullCell>, kWholeRow + 1> rows{};
    for (int bits = 0; bits <= kWholeRow; ++bits) {
        for (int x = 0; x < kFullCell; ++x) rows[bits][x] = bits >> x & 1;
    }
    return rows;
}();

Shape shape_of(const Cell& cell, int cell_width) {
    static const Generator generator;
    const Generator::Set& set = !cell.shift_gfx           ? generator.text
                                : cell_width == kFullCell ? generator.special
                                                          : generator.narrow_special;
    Shape shape = set[static_cast<u8>(cell.ch)];
    if (cell.bold && !cell.shift_gfx) {
        for (u16& row : shape) row |= row << 1;
    }
    if (cell.underline) shape[kLastRow] = kWholeRow;
    if (cell.reverse) {
        for (u16& row : shape) row ^= kWholeRow;
    }
    return shape;
}

/// The cell's top left dot; null for a cell beyond the frame.
u8* corner_of(Frame& frame, int col, int row) {
    if (col < 0 || col >= frame.cols || row < 0 || row >= Terminal::kRows) return nullptr;
    return frame.row(row * kCellHeight) + col * frame.cell_width();
}

void put_cell(Frame& frame, int col, int row, const Cell& cell) {
    u8* const corner = corner_of(frame, col, row);
    if (!corner) return;
    const int width = frame.cell_width(), pitch = frame.width;
    const Shape shape = shape_of(cell, width);
    for (int y = 0; y < kCellHeight; ++y) {
        // Two copies of fixed length, overlapping in a narrow cell, are quicker than one that
        // varies.
        const auto& dots = kDots[shape[y]];
        std::copy_n(dots.begin(), 8, corner + y * pitch);
        std::copy_n(dots.begin() + width - 2, 2, corner + y * pitch + width - 2);
    }
}

}  // namespace

Frame::Frame(int columns)
    : DotFrame(columns * (columns <= Terminal::kNarrow ? kFullCell : kNarrowCell),
               Terminal::kRows * kCellHeight),
      cols(columns) {}

bool glyph_pixel(char c, int x, int y) {
    const bool small = c != base::to_upper(c);
    if (x < 0 || x >= kGlyphWidth || y < (small ? 2 : 0) || y >= kLastRow) return false;
    const int row = small ? y - 2 : y * base::kGlyphHeight / kLastRow;
    return rigfont::glyph(c)[row] & 0x10 >> x * base::kGlyphWidth / kGlyphWidth;
}

bool special_pixel(char c, int x, int y, int cell_width) {
    const int dx = x - cell_width / 2, dy = y - kMiddleRow;
    const bool left = dy == 0 && dx <= 0, right = dy == 0 && dx >= 0;
    const bool up = dx == 0 && dy <= 0, down = dx == 0 && dy >= 0;
    switch (c) {
    case '_': return false;
    case '`': return std::abs(dx) + std::abs(dy) < 3;               // diamond
    case 'a': return (x + y) % 2 == 0;                              // checkerboard
    case 'f': return std::max(std::abs(dx), std::abs(y - 2)) == 1;  // degree
    case 'g': return y == 3 || y == 7 || (up && y >= 1);            // plus or minus
    case 'j': return left || up;
    case 'k': return left || down;
    case 'l': return right || down;
    case 'm': return right || up;
    case 'n': return left || right || up || down;
    case 'o': return y == 0;
    case 'p': return y == 3;
    case 'q': return y == kMiddleRow;
    case 'r': return y == 7;
    case 's': return y == kLastRow;
    case 't': return right || up || down;
    case 'u': return left || up || down;
    case 'v': return left || right || up;
    case 'w': return left || right || down;
    case 'x': return up || down;
    case 'y': return glyph_pixel('<', x, y) || y == kLastRow;          // less or equal
    case 'z': return glyph_pixel('>', x, y) || y == kLastRow;          // greater or equal
    case '{': return y == 1 || y == kLastRow || dx == 0;               // pi
    case '|': return glyph_pixel('=', x, y) || (dx == -1 && dy == 0);  // not equal
    case '}': return glyph_pixel('L', x, y) || dy == 0;                // pound
    case '~': return dx == 0 && dy == 0;                               // centred dot
    default: return glyph_pixel(c, x, y);
    }
}

void put_text(Frame& frame, int col, int row, std::string_view text, bool inverse) {
    for (const char c : text) put_cell(frame, col++, row, {{.reverse = inverse}, c});
}

void put_special_text(Frame& frame, int col, int row, std::string_view text) {
    for (const char c : text) put_cell(frame, col++, row, {{.shift_gfx = true}, c});
}

void cursor_block(Frame& frame, int col, int row) {
    u8* const corner = corner_of(frame, col, row);
    if (!corner) return;
    for (int y = 0; y < kCellHeight; ++y) {
        for (u8& dot : std::span(corner + y * frame.width, frame.cell_width())) dot ^= 1;
    }
}

Frame live_frame(const Terminal& terminal) {
    Frame frame(terminal.columns);
    for (int row = 0; row < Terminal::kRows; ++row) {
        for (int col = 0; col < frame.cols; ++col) {
            const Cell& cell = terminal.cells[row][col];
            if (cell != Cell{}) put_cell(frame, col, row, cell);
        }
    }
    cursor_block(frame, terminal.cursor_col, terminal.cursor_row);
    return frame;
}

}  // namespace vtdisplay
