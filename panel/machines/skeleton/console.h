// The demo firmware's text console. It runs on the host: no emulated processor ever sees it.
#pragma once

#include <string>
#include <string_view>

#include "base/frame.h"

namespace skeleton {

struct Console {
    int console_cols;
    int console_rows;
    u32 console_bg;
    u32 console_fg = 0xE8F0FF;
    std::string console_text = std::string(console_cols * console_rows, ' ');
    int cursor_col = 0;
    int cursor_row = 0;

    void clear();
    /// Writes from the left edge and cuts at the right. The cursor stays where it is.
    void write_row(int row, std::string_view text);
    /// Prints a typed character at the cursor, as a glass teletype would.
    void echo(char c);

    /// Every row, each with its newline.
    std::string lines() const;
    /// Eight pixels to a cell, each way.
    ScreenFrame picture() const;

private:
    char& cell(int col, int row) { return console_text[row * console_cols + col]; }
    std::string_view row_text(int row) const;
    void new_line();
};

}  // namespace skeleton
