// The console terminal, after a VT100: 24 lines of 80 or 132 columns, three attributes and the
// special graphics set. Of the escape sequences it knows cursor position, erase screen and line,
// the column mode, one rendition at a time and the choice of character set. It sends no replies.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vax {

constexpr bool is_printable(char c) { return c >= ' ' && c <= '~'; }

struct Attributes {
    bool shift_gfx = false;  ///< the special graphics set
    bool reverse = false;
    bool bold = false;
    bool underline = false;

    bool operator==(const Attributes&) const = default;
};

struct Cell : Attributes {
    char ch = ' ';

    bool operator==(const Cell&) const = default;
};

struct Terminal {
    static constexpr int kRows = 24, kNarrow = 80, kWide = 132;

    std::array<std::array<Cell, kWide>, kRows> cells{};
    int cursor_row = 0, cursor_col = 0;
    int columns = kNarrow;
    Attributes attributes;  ///< of what is written next
    std::string esc_buf;    ///< the escape sequence so far

    /// Blank, with the cursor home and no attributes. The column count stays.
    void reset();
    void write(std::string_view text);
    /// The rows, without their trailing blanks.
    std::vector<std::string> text() const;

private:
    void put(char c);
    void print(char c);
    void new_line();
    void clear();
    void continue_escape(char c);
    void control_sequence(std::string_view parameters, char final);
    void move_cursor(std::string_view parameters);
    void set_rendition(int rendition);
};

}  // namespace vax
