#include "panel/machines/altair/terminal.h"

#include "base/glyphs.h"

namespace altair {

constexpr int kCellWidth = base::kGlyphAdvance;
constexpr int kCellHeight = 8;

void Terminal::term_putc(char c) {
    switch (c) {
    case '\r': cursor_col = 0; break;
    case '\n': new_line(); break;
    case '\b':
        if (cursor_col > 0) --cursor_col;
        under_cursor() = ' ';
        break;
    default:
        under_cursor() = c;
        if (++cursor_col == console_cols) new_line();
    }
}

void Terminal::new_line() {
    cursor_col = 0;
    if (cursor_row < console_rows - 1) {
        ++cursor_row;
    } else {
        console_text.erase(0, console_cols).append(console_cols, ' ');
    }
}

void Terminal::write_row(int row, std::string_view text) {
    text.copy(&console_text[row * console_cols], console_cols);
}

std::string_view Terminal::row_text(int row) const {
    return std::string_view(console_text).substr(row * console_cols, console_cols);
}

std::string Terminal::lines() const {
    std::string text;
    for (int row = 0; row < console_rows; ++row) text.append(row_text(row)) += '\n';
    return text;
}

void Terminal::draw(ScreenFrame& frame) const {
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
