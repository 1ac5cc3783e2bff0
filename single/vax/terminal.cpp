#include "single/vax/terminal.h"

#include <algorithm>

#include "base/text.h"

namespace vax {
namespace {

constexpr char kShiftOut = 0x0E, kShiftIn = 0x0F, kEscape = 0x1B;
constexpr std::size_t kLongestSequence = 16;

/// A parameter that does not begin with a digit counts as 0.
int parameter(std::string_view text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9' ? base::leading_int(text) : 0;
}

}  // namespace

void Terminal::reset() {
    clear();
    attributes = {};
    esc_buf.clear();
}

void Terminal::clear() {
    cells = {};
    cursor_row = cursor_col = 0;
}

void Terminal::write(std::string_view text) {
    for (const char c : text) esc_buf.empty() ? put(c) : continue_escape(c);
}

void Terminal::put(char c) {
    switch (c) {
    case '\b': cursor_col = std::max(cursor_col - 1, 0); break;
    case '\t': cursor_col = std::min((cursor_col / 8 + 1) * 8, columns - 1); break;
    case '\n': new_line(); break;
    case '\r': cursor_col = 0; break;
    case kShiftOut: attributes.shift_gfx = true; break;
    case kShiftIn: attributes.shift_gfx = false; break;
    case kEscape: esc_buf = c; break;
    default:
        if (is_printable(c)) print(c);
    }
}

void Terminal::print(char c) {
    cells[cursor_row][cursor_col] = {attributes, c};
    if (++cursor_col == columns) new_line();
}

void Terminal::new_line() {
    cursor_col = 0;
    if (cursor_row < kRows - 1) {
        ++cursor_row;
    } else {
        std::shift_left(cells.begin(), cells.end(), 1);
        cells.back() = {};
    }
}

void Terminal::continue_escape(char c) {
    esc_buf += c;
    if (esc_buf.size() == 2) {
        if (c == '[' || c == '(') return;
    } else if (esc_buf[1] == '(') {
        attributes.shift_gfx = c == '0';
    } else if (c >= '@' && c <= '~') {
        control_sequence(std::string_view(esc_buf).substr(2, esc_buf.size() - 3), c);
    } else if (esc_buf.size() <= kLongestSequence) {
        return;
    }
    esc_buf.clear();
}

void Terminal::control_sequence(std::string_view parameters, char final) {
    switch (final) {
    case 'H':
    case 'f': move_cursor(parameters); break;
    case 'J':
        if (parameter(parameters) == 2) clear();
        break;
    case 'K':
        std::fill(cells[cursor_row].begin() + cursor_col, cells[cursor_row].end(), Cell{});
        break;
    case 'h':
    case 'l':
        if (!parameters.starts_with("?3")) break;
        columns = final == 'h' ? kWide : kNarrow;
        clear();
        break;
    case 'm': set_rendition(parameter(parameters)); break;
    }
}

void Terminal::move_cursor(std::string_view parameters) {
    const std::size_t semicolon = parameters.find(';');
    const int column =
        semicolon == parameters.npos ? 0 : parameter(parameters.substr(semicolon + 1));
    cursor_row = std::clamp(parameter(parameters), 1, kRows) - 1;
    cursor_col = std::clamp(column, 1, columns) - 1;
}

void Terminal::set_rendition(int rendition) {
    switch (rendition) {
    case 0: attributes = {.shift_gfx = attributes.shift_gfx}; break;
    case 1: attributes.bold = true; break;
    case 4: attributes.underline = true; break;
    case 7: attributes.reverse = true; break;
    }
}

std::vector<std::string> Terminal::text() const {
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string& line = lines.emplace_back();
        for (int column = 0; column < columns; ++column) line += row[column].ch;
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return lines;
}

}  // namespace vax
