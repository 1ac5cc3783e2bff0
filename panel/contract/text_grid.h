// The cells and cursor of a glass teletype. Control characters and the picture are its owner's.
#pragma once

#include <string>
#include <string_view>

namespace panel {

struct TextGrid {
    int console_cols;
    int console_rows;
    std::string console_text;  ///< row by row
    int cursor_col = 0;
    int cursor_row = 0;

    TextGrid(int cols, int rows)
        : console_cols(cols), console_rows(rows), console_text(cols * rows, ' ') {}

    /// Blanks every cell and sends the cursor home.
    void clear();
    /// Writes from the left edge and cuts at the right. The cursor stays where it is.
    void write_row(int row, std::string_view text);

    std::string_view row_text(int row) const;
    /// Every row, each with its newline.
    std::string lines() const;

protected:
    /// Stores any byte at the cursor, which moves on, and wraps at the right edge.
    void put(char c);
    /// Steps left, unless the cursor is at the edge, and blanks the cell there.
    void rub_out();
    /// To the start of the next row; from the last one, the text scrolls.
    void new_line();

private:
    char& under_cursor() { return console_text[cursor_row * console_cols + cursor_col]; }
};

}  // namespace panel
