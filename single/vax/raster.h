// The terminal's tube: characters become dots, in cells of 10 by 10, or 9 by 10 on a wide screen.
// The shapes are stretched from the 5x7 font or drawn by rule. Nothing blinks.
#pragma once

#include "base/dots.h"
#include "single/vax/terminal.h"

namespace vtdisplay {

struct Frame : base::DotFrame {
    static constexpr int kCellHeight = 10;

    /// Dark, with 24 rows of that many cells.
    explicit Frame(int columns);
    int cell_width() const { return width / cols; }

    int cols;
};

/// A glyph is 7 dots wide. Lower case is the capital, drawn smaller.
bool glyph_pixel(char c, int x, int y);
/// The special graphics fill the whole cell, so that lines join.
bool special_pixel(char c, int x, int y, int cell_width);

// What lies beyond the frame is left out.
void put_text(Frame& frame, int col, int row, std::string_view text, bool inverse = false);
void put_special_text(Frame& frame, int col, int row, std::string_view text);
void cursor_block(Frame& frame, int col, int row);

Frame live_frame(const vax::Terminal& terminal);

}  // namespace vtdisplay
