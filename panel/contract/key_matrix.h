// A keyboard of rows of switches, selected by row and read as one bit for each column.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "base/bits.h"
#include "base/text.h"

namespace panel {

inline constexpr int kKeyRows = 8;

/// One for each key, row by row: is it down? It also notes which rows have changed since the
/// firmware last read them, so that a machine can tell when its firmware has seen a key go down
/// or up.
template <int Columns, int Rows = kKeyRows>
struct KeyMatrix : std::array<bool, Rows * Columns> {
    u32 unread_rows = 0;  ///< a bit for each row with a change that no read has taken yet

    void set(int key, bool down) {
        if ((*this)[key] == down) return;
        (*this)[key] = down;
        unread_rows |= 1u << key / Columns;
    }

    /// `layout` has the keys' characters in the same order, and a zero where there is no key.
    void set(std::string_view layout, char key, bool down) {
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (key != 0 && layout[i] == key) set(static_cast<int>(i), down);
        }
    }

    bool none_down() const { return std::ranges::find(*this, true) == this->end(); }

    void release_all() {
        for (int key = 0; key < Rows * Columns; ++key) set(key, false);
    }

    /// The columns that have a key down in any of the rows whose bits are set.
    u8 scan(u32 rows) const {
        u8 columns = 0;
        for (int row = 0; row < Rows; ++row) {
            if (!base::bit(rows, row)) continue;
            for (int i = 0; i < Columns; ++i) columns |= (*this)[row * Columns + i] << i;
        }
        return columns;
    }

    /// A scan by the firmware, which has then seen those rows as they are.
    u8 read(u32 rows) {
        unread_rows &= ~rows;
        return scan(rows);
    }

    /// Whether every change has been read.
    bool seen() const { return unread_rows == 0; }
};

/// The key for a character where SHIFT plays no part. A line feed counts as a carriage return.
constexpr char plain_key(char c) { return c == '\n' ? '\r' : base::to_upper(c); }

/// Whether a `layout` of `KeyMatrix::set` has `key`.
constexpr bool has_key(std::string_view layout, char key) {
    return key != 0 && layout.find(key) != layout.npos;
}

/// The key that gives `symbol` with SHIFT, or 0. `pairs` has each symbol followed by its key.
constexpr char shifted_key(std::string_view pairs, char symbol) {
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        if (pairs[i] == symbol) return pairs[i + 1];
    }
    return 0;
}

/// The key that types `c`: the one under its symbol in `pairs`, else its own.
constexpr char key_for(std::string_view pairs, char c) {
    const char shifted = shifted_key(pairs, c);
    return shifted ? shifted : plain_key(c);
}

}  // namespace panel
