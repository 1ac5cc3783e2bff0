// The glass teletype on the Altair's serial port. It knows carriage return, line feed and
// backspace; any other byte takes a cell.
#pragma once

#include <string>
#include <string_view>

#include "base/frame.h"

namespace altair {

struct Terminal {
    static constexpr int console_cols = 80;
    static constexpr int console_rows = 24;
    static constexpr u32 console_bg = 0x0A1440;
    static constexpr u32 console_fg = 0xBFE8FF;

    std::string console_text = std::string(console_cols * console_rows, ' ');
    int cursor_row = 0;
    int cursor_col = 0;

    void term_putc(char c);
    /// Writes from the left edge. The cursor stays where it is.
    void write_row(int row, std::string_view text);

    /// Every row, each with its newline.
    std::string lines() const;
    /// Paints the top 480x192 pixels of `frame`.
    void draw(ScreenFrame& frame) const;

private:
    char& under_cursor() { return console_text[cursor_row * console_cols + cursor_col]; }
    std::string_view row_text(int row) const;
    void new_line();
};

}  // namespace altair
