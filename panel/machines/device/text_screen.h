// Video memory as text, for `screen_text`.
#pragma once

#include <string>

#include "base/types.h"

namespace device {

/// `code_at(n)` is the character of cell n. Whatever is not printable ASCII becomes a space.
template <class CodeAt>
std::string text_rows(int columns, int rows, CodeAt code_at) {
    std::string text;
    for (int cell = 0; cell < columns * rows; ++cell) {
        const u8 code = code_at(cell);
        text += code >= ' ' && code <= '~' ? static_cast<char>(code) : ' ';
        if (cell % columns == columns - 1) text += '\n';
    }
    return text;
}

}  // namespace device
