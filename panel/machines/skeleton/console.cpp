#include "panel/machines/skeleton/console.h"

#include "base/glyphs.h"

namespace skeleton {

constexpr char kDelete = 127;
constexpr int kCellSize = 8;

void Console::clear() {
    std::ranges::fill(console_text, ' ');
    cursor_col = cursor_row = 0;
}

void Console::write_row(int row, std::string_view text) { text.copy(&cell(0, row), console_cols); }

void Console::echo(char c) {
    switch (c) {
    case '\r':
    case '\n': new_line(); break;
    case '\b':
    case kDelete:
        if (cursor_col > 0) cell(--cursor_col, cursor_row) = ' ';
        break;
    default:
        cell(cursor_col, cursor_row) = c;
        if (++cursor_col == console_cols) new_line();
    }
}

void Console::new_line() {
    cursor_col = 0;
    if (cursor_row < console_rows - 1) {
        ++cursor_row;
    } else {
        console_text.erase(0, console_cols).append(console_cols, ' ');
    }
}

std::string_view Console::row_text(int row) const {
    return std::string_view(console_text).substr(row * console_cols, console_cols);
}

std::string Console::lines() const {
    std::string text;
    for (int row = 0; row < console_rows; ++row) text.append(row_text(row)) += '\n';
    return text;
}

ScreenFrame Console::picture() const {
    ScreenFrame frame(console_cols * kCellSize, console_rows * kCellSize, console_bg);
    for (int row = 0; row < console_rows; ++row) {
        const std::string_view text = row_text(row);
        for (int col = 0; col < console_cols; ++col) {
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
