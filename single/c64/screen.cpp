/*
 * Writes text into the cells at $0400 and their colours at $D800, and turns screen codes back into
 * ASCII. put_line clips its text at the right edge, but callers must keep rows below 25
 * themselves.
 */
#include "single/c64/screen.h"

#include <algorithm>

#include "base/text.h"

namespace c64 {
namespace {

// Screen codes 0 to 63.
constexpr std::string_view kCharacters =
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[ ]^ "
    " !\"#$%&'()*+,-./0123456789:;<=>?";

constexpr int kIndent = 2;

constexpr u8 to_screen_code(char ch) {
    const char letter = base::to_upper(ch);
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    // From - to : the ASCII values and the screen codes are the same, $2D to $3A.
    return ch >= '-' && ch <= ':' ? ch : kSpace;
}

}  // namespace

char to_ascii(u8 code) { return code & kGraphic ? ' ' : kCharacters[code & ~kReverse]; }

void put_cell(Ram& ram, int row, int column, u8 code, int color) {
    ram[kScreen + row * kColumns + column] = code;
    ram[kColorRam + row * kColumns + column] = color & 0x0F;
}

void clear_screen(Ram& ram) {
    std::fill_n(&ram[kScreen], kCells, kSpace);
    std::fill_n(&ram[kColorRam], kCells, kLightBlue);
}

void put_line(Ram& ram, int row, std::string_view text) {
    int column = kIndent;
    for (const char ch : text.substr(0, kColumns - kIndent)) {
        put_cell(ram, row, column++, to_screen_code(ch));
    }
}

}  // namespace c64
