// The MSX's 8255: port A is the primary slot register, and port B reads the row of the keyboard
// that port C selects. The keys lie where the BIOS looks for them on the international keyboard;
// rows 9 and 10, the keypad that few MSX1s have, are left empty.
#pragma once

#include <string_view>

#include "base/bits.h"
#include "panel/contract/key_matrix.h"

namespace msx {

inline constexpr int kKeyRows = 11;
inline constexpr int kShiftKey = 6 * 8;

// What each key types alone, row by row from bit 0. A zero is a key that types nothing, or none.
//     row 6  SHIFT CTRL GRAPH CAPS CODE F1 F2 F3
//     row 7  F4 F5 ESC TAB STOP BS SELECT RETURN
//     row 8  SPACE HOME INS DEL LEFT UP DOWN RIGHT
inline constexpr std::string_view kKeyLayout{
    "01234567"
    "89-=\\[];"
    "'`,./\0ab"
    "cdefghij"
    "klmnopqr"
    "stuvwxyz"
    "\0\0\0\0\0\0\0\0"
    "\0\0\x1B\x09\0\x08\x18\x0D"
    " \x0B\x12\x7F\x1D\x1E\x1F\x1C"
    "\0\0\0\0\0\0\0\0"
    "\0\0\0\0\0\0\0\0",
    8 * kKeyRows};

// What the first six rows type with SHIFT, and HOME's CLS.
inline constexpr std::string_view kShiftedLayout{
    ")!@#$%^&"
    "*(_+|{}:"
    "\"~<>?\0AB"
    "CDEFGHIJ"
    "KLMNOPQR"
    "STUVWXYZ"
    "\0\0\0\0\0\0\0\0"
    "\0\0\0\0\0\0\0\0"
    "\0\x0C\0\0\0\0\0\0",
    8 * 9};

struct Ppi {
    u8 slot_reg = 0;  ///< two bits for each 16K page, page 0 lowest
    u8 ppi_c = 0;
    panel::KeyMatrix<8, kKeyRows> keys{};

    int slot_of(u16 address) const { return base::bits(slot_reg, 2 * (address >> 14), 2); }

    /// A character that the keyboard types only with SHIFT holds SHIFT too. A line feed is RETURN;
    /// the other control characters that only CTRL types have no key.
    void set_key_ascii(char c, bool down) {
        if (c == '\n') c = '\r';
        if (c != 0 && kShiftedLayout.find(c) != std::string_view::npos) keys.set(kShiftKey, down);
        keys.set(kShiftedLayout, c, down);
        keys.set(kKeyLayout, c, down);
    }
    /// The row that port C selects, which has then been seen.
    u8 read_keyboard() { return ~keys.read(1 << (ppi_c & 15)); }

    /// Sets or clears one bit of port C. A mode word, which has bit 7 set, is ignored.
    void write_control(u8 value) {
        if (!(value & 0x80)) base::set_bits(ppi_c, 1 << base::bits(value, 1, 3), value & 1);
    }
};

}  // namespace msx
