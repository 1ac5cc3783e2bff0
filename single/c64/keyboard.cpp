#include "single/c64/keyboard.h"

#include "base/bits.h"
#include "base/text.h"

namespace c64 {
namespace {

// What a key types on its own and with SHIFT in the upper-case set that the KERNAL starts in, or
// 0. SHIFT makes a graphic of a letter, so a-z type the plain letters too.
struct Cap {
    char plain = 0, shifted = 0;
};

// By column and row, as CIA1's port A drives the columns and port B reads the rows. Keys that type
// no ASCII character are blank: the cursor keys and F1-F7 in column 0, both SHIFTs, CTRL, C=,
// RUN/STOP, CLR/HOME, the pound sign and the arrows up and left.
// clang-format off
constexpr Cap kCaps[8][8] = {
    {{'\b'},      {'\n'}, {},         {},         {},         {},         {},         {}},
    {{'3', '#'},  {'W'},  {'A'},      {'4', '$'}, {'Z'},      {'S'},      {'E'},      {}},
    {{'5', '%'},  {'R'},  {'D'},      {'6', '&'}, {'C'},      {'F'},      {'T'},      {'X'}},
    {{'7', '\''}, {'Y'},  {'G'},      {'8', '('}, {'B'},      {'H'},      {'U'},      {'V'}},
    {{'9', ')'},  {'I'},  {'J'},      {'0'},      {'M'},      {'K'},      {'O'},      {'N'}},
    {{'+'},       {'P'},  {'L'},      {'-'},      {'.', '>'}, {':', '['}, {'@'},      {',', '<'}},
    {{},          {'*'},  {';', ']'}, {},         {},         {'='},      {},         {'/', '?'}},
    {{'1', '!'},  {},     {},         {'2', '"'}, {' '},      {},         {'Q'},      {}},
};
// clang-format on
constexpr int kShiftColumn = 1, kShiftRow = 7;

constexpr char kDelete = 0x7F;

}  // namespace

bool Keyboard::key_pos(char ch, int& column, int& row, bool& shift) {
    const char key = ch == kDelete ? '\b' : base::to_upper(ch);
    if (key == 0) return false;
    for (column = 0; column < 8; ++column) {
        for (row = 0; row < 8; ++row) {
            const Cap& cap = kCaps[column][row];
            shift = key == cap.shifted;
            if (shift || key == cap.plain) return true;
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
        const bool known = key_pos(queue.front(), column, row, shift);
        queue.erase(0, 1);
        if (!known) return;
        key_down = true;
        key_matrix[column] &= ~(1 << row);
        if (shift) key_matrix[kShiftColumn] &= ~(1 << kShiftRow);
        key_hold = kFramesDown - 1;
    }
}

}  // namespace c64
