/*
 * Moves the grid's cursor by the bytes received, and paints its text as 5x7 glyphs in cells 8
 * pixels high.
 */
#include "panel/machines/altair/terminal.h"

#include "base/glyphs.h"

namespace altair {

constexpr int kCellWidth = base::kGlyphAdvance;
constexpr int kCellHeight = 8;

void Terminal::term_putc(char c) {
    switch (c) {
    case '\r': cursor_col = 0; break;
    case '\n': new_line(); break;
    case '\b': rub_out(); break;
    default: put(c);
    }
}

void Terminal::draw(ScreenFrame& frame) const {
    // The loop below paints only the dots of each glyph, so the background has to be laid down
    // first.
    frame.fill({0, 0, console_cols * kCellWidth, console_rows * kCellHeight}, console_bg);
    for (int row = 0; row < console_rows; ++row) {
        for (int x = 0; const char c : row_text(row)) {
            base::for_each_dot(base::font5x7_glyph(c), [&](int dx, int dy) {
                frame.at(x + dx, row * kCellHeight + dy) = console_fg;
            });
            x += kCellWidth;
        }
    }
}

}  // namespace altair
