// The keyboard matrix, and a typist who presses its keys slowly enough for the KERNAL's scan.
#pragma once

#include <array>
#include <string>

#include "base/types.h"

namespace c64 {

struct Keyboard {
    using Matrix = std::array<u8, 8>;
    static constexpr Matrix kAllUp = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    /// How long a typed character's key is down, and up again before the next.
    static constexpr int kFramesDown = 4, kFramesUp = 3;

    Matrix key_matrix = kAllUp;  ///< by column; a row's bit is clear while its key is down
    int key_hold = 0;            ///< frames left before the typist's next move
    bool key_down = false;

    /// Where a character is typed. False when it has no key.
    static bool key_pos(char ch, int& column, int& row, bool& shift);

    /// The row lines while the columns whose bits are 0 in `columns` are driven low.
    u8 scan(u8 columns) const;

    /// One frame of typing. A character that has no key is dropped.
    void type_from(std::string& queue);
};

}  // namespace c64
