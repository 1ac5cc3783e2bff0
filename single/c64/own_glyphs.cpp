// The built-in character set.
#include "single/c64/video.h"
#include "single/font/rigfont.h"

namespace c64disp {
namespace {

constexpr bool block_pixel(int pattern, int x, int y) {
    switch (pattern) {
    case 0: return y < 4;                                        // upper half
    case 1: return y > 3;                                        // lower half
    case 2: return x < 4;                                        // left half
    case 3: return x > 3;                                        // right half
    case 4: return (x + y) % 2 == 0;                             // checkerboard
    case 5: return x == y || x == 7 - y;                         // diagonal cross
    case 6: return x == 3 || x == 4 || y == 3 || y == 4;         // plus
    case 7: return (x - 3) * (x - 3) + (y - 3) * (y - 3) <= 10;  // disc
    case 8: return x == 0 || x == 7 || y == 0 || y == 7;         // frame
    case 9: return y % 2 == 0;                                   // horizontal stripes
    case 10: return x % 2 == 0;                                  // vertical stripes
    case 11: return y >= x;                                      // lower left triangle
    case 12: return x >= y;                                      // upper right triangle
    case 13: return y == 7;                                      // bottom line
    case 14: return x == 0;                                      // left line
    default: return x == 0 || y == 0;                            // top and left lines
    }
}

/// Codes $40 to $5F, and the same inverted from $60.
Cell block_graphic(int code) {
    const bool invert = code & 0x20;
    Cell cell{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            cell[y] |= (block_pixel(code & 0x1F, x, y) != invert) << (7 - x);
        }
    }
    return cell;
}

}  // namespace

Cell own_glyph(u8 code) {
    static const auto cells = [] {
        std::array<Cell, 128> set;
        for (u8 n = 0; n < set.size(); ++n) {
            set[n] = n & c64::kGraphic ? block_graphic(n)
                                       : base::glyph_cell(rigfont::glyph(c64::to_ascii(n)));
        }
        return set;
    }();
    return cells[code & ~c64::kReverse];
}

}  // namespace c64disp
