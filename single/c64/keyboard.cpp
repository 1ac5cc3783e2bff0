#include "single/c64/keyboard.h"

#include <string_view>

#include "base/bits.h"
#include "base/text.h"

namespace c64 {
namespace {

// By column and row; 0 for a key that no character stands for.
// clang-format off
constexpr char keys[8][8] = {
    {'\b', '\n', 0,   0,   0,   0,   0,   0},
    {'3',  'W',  'A', '4', 'Z', 'S', 'E', 0},
    {'5',  'R',  'D', '6', 'C', 'F', 'T', 'X'},
    {'7',  'Y',  'G', '8', 'B', 'H', 'U', 'V'},
    {'9',  'I',  'J', '0', 'M', 'K', 'O', 'N'},
    {'+',  'P',  'L', '-', '.', ':', '@', ','},
    {0,    '*',  ';', 0,   0,   '=', 0,   '/'},
    {'1',  0,    0,   '2', ' ', 0,   'Q', 0},
};
// clang-format on
constexpr int kShiftColumn = 1, kShiftRow = 7;

// What SHIFT makes of the keys in the second line.
constexpr std::string_view kShifted = "!\"#$%&'()<>?";
constexpr std::string_view kUnshifted = "123456789,./";

constexpr char kDelete = 0x7F;

}  // namespace

bool Keyboard::key_pos(char ch, int& column, int& row, bool& shift) {
    const std::size_t shifted = kShifted.find(ch);
    shift = shifted != kShifted.npos;
    const char key = shift ? kUnshifted[shifted] : ch == kDelete ? '\b' : base::to_upper(ch);
    if (key == 0) return false;
    for (column = 0; column < 8; ++column) {
        for (row = 0; row < 8; ++row) {
            if (keys[column][row] == key) return true;
        }
    }
    return false;
}

u8 Keyboard::scan(u8 columns) const {
    u8 rows = 0xFF;
    for (int column = 0; column < 8; ++column) {
        if (!base::bit(columns, column)) rows &= key_matrix[column];
    }
    return rows;
}

void Keyboard::type_from(std::string& queue) {
    if (key_hold > 0) {
        --key_hold;
    } else if (key_down) {
        *this = {.key_hold = kFramesUp - 1};
    } else if (!queue.empty()) {
        int column, row;
        bool shift;
        key_down = key_pos(queue.front(), column, row, shift);
        queue.erase(0, 1);
        if (!key_down) return;
        key_matrix[column] &= ~(1 << row);
        if (shift) key_matrix[kShiftColumn] &= ~(1 << kShiftRow);
        key_hold = kFramesDown - 1;
    }
}

}  // namespace c64
