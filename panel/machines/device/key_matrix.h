// A keyboard as rows of switches, pressed by character. Nothing is translated: a character that
// needs a shift key on the real machine presses nothing.
#pragma once

#include <array>
#include <string_view>

#include "base/bits.h"
#include "base/text.h"

namespace device {

/// `kLayout` has a string for each row, with the character of bit 0 first.
template <const auto& kLayout>
class KeyMatrix {
public:
    static constexpr int kRows = std::size(kLayout);

    /// Moves every key that bears the character. A line feed counts as a carriage return.
    void set(char c, bool down) {
        const char cap = c == '\n' ? '\r' : base::to_upper(c);
        for (int row = 0; row < kRows; ++row) {
            const std::size_t key = kLayout[row].find(cap);
            if (key != std::string_view::npos) base::set_bits(pressed_[row], 1 << key, down);
        }
    }
    void release_all() { pressed_ = {}; }

    /// A pressed key pulls its line low. Rows that do not exist have none.
    u8 read(int row) const { return row < kRows ? ~pressed_[row] : 0xFF; }

private:
    std::array<u8, kRows> pressed_{};
};

}  // namespace device
