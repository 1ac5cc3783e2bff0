// The 5x7 dot font: capitals, digits and ASCII punctuation.
#pragma once

#include <array>

#include "base/types.h"

namespace base {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;

/// Rows from the top; bit 4 is the leftmost column.
using Glyph = std::array<u8, kGlyphHeight>;
using GlyphFont = const Glyph& (*)(char);

/// Lower case gives the capital, and any character without a glyph an outlined box.
const Glyph& font5x7_glyph(char ch);

/// For a character generator: the glyph in columns 1 to 5 of an 8x8 cell, bit 7 leftmost.
constexpr std::array<u8, 8> glyph_cell(const Glyph& glyph) {
    std::array<u8, 8> cell{};
    for (int row = 0; row < kGlyphHeight; ++row) cell[row] = static_cast<u8>(glyph[row] << 2);
    return cell;
}

/// Calls `dot(column, row)` for every lit dot.
template <class Dot>
void for_each_dot(const Glyph& glyph, Dot dot) {
    for (int row = 0; row < kGlyphHeight; ++row) {
        if (glyph[row] == 0) continue;
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (glyph[row] & 0x10 >> column) dot(column, row);
        }
    }
}

}  // namespace base
