/*
 * Edits the demo console's text grid as characters are typed, and renders the grid as pixels on
 * request.
 */
#include "panel/machines/skeleton/console.h"

#include "base/glyphs.h"

namespace skeleton {

constexpr int kCellSize = 8;

void Console::echo(char c) {
    switch (c) {
    case '\r':
    case '\n': new_line(); break;
    case '\b':
    case kDelete:
        // At column 0 nothing happens, so a deletion stays within its row.
        if (cursor_col > 0) rub_out();
        break;
    default: put(c);
    }
}

ScreenFrame Console::picture() const {
    ScreenFrame frame(console_cols * kCellSize, console_rows * kCellSize, console_bg);
    for (int row = 0; row < console_rows; ++row) {
        const std::string_view text = row_text(row);
        for (int col = 0; col < console_cols; ++col) {
            // The frame starts out filled with the background, so a space needs no drawing.
            if (text[col] == ' ') continue;
            int y = row * kCellSize;
            for (const u8 dots : base::font5x7_glyph(text[col])) {
                // One blank column, five of the glyph, two blank.
                base::shift_out(&frame.at(col * kCellSize, y++), dots << 2, console_fg, console_bg);
            }
        }
    }
    return frame;
}

}  // namespace skeleton
