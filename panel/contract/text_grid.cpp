/*
 * Keeps the grid in one string without separators, so row r starts at r * console_cols; put() and
 * new_line() wrap or scroll at once, leaving the cursor on a real cell.
 */
#include "panel/contract/text_grid.h"

namespace panel {

void TextGrid::clear() { *this = {console_cols, console_rows}; }

void TextGrid::write_row(int row, std::string_view text) {
    text.copy(&console_text[row * console_cols], console_cols);
}

std::string_view TextGrid::row_text(int row) const {
    return std::string_view(console_text).substr(row * console_cols, console_cols);
}

std::string TextGrid::lines() const {
    std::string text;
    for (int row = 0; row < console_rows; ++row) text.append(row_text(row)) += '\n';
    return text;
}

void TextGrid::put(char c) {
    under_cursor() = c;
    if (++cursor_col == console_cols) new_line();
}

void TextGrid::rub_out() {
    if (cursor_col > 0) --cursor_col;
    under_cursor() = ' ';
}

void TextGrid::new_line() {
    cursor_col = 0;
    if (cursor_row < console_rows - 1) {
        ++cursor_row;
    } else {
        // Losing the top row and gaining a blank one keeps the string's length, which all the
        // indexing assumes.
        console_text.erase(0, console_cols).append(console_cols, ' ');
    }
}

}  // namespace panel
