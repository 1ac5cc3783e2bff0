// The MSX's 8255: port A is the primary slot register, and port B reads the row of the keyboard
// that port C selects. Little but the digits lies where a BIOS expects it in this matrix, so the
// letters and RETURN are read as other keys.
#pragma once

#include <string_view>

#include "base/bits.h"
#include "panel/contract/key_matrix.h"

namespace msx {

inline constexpr int kKeyRows = 11;

inline constexpr std::string_view kKeyLayout{
    "01234567"
    "89-^\\@[\0"
    "ABCDEFGH"
    "IJKLMNOP"
    "QRSTUVWX"
    "YZ\x1B\x1D\x1E\x1F\x7F\x08"
    " \x09\x0C\x0E\x0F\x10\x11\x12"
    "\x0D\x13\x14\x15\x16\x17\x18\x19"
    ",./;:'`~"
    "\x1A\x1B\x1C\x1D\x1E\x1F\x7F\x08"
    "\x01\x02\x03\x04\x05\x06\x07\x08",
    8 * kKeyRows};

struct Ppi {
    u8 slot_reg = 0;  ///< two bits for each 16K page, page 0 lowest
    u8 ppi_c = 0;
    panel::KeyMatrix<8, kKeyRows> keys{};

    int slot_of(u16 address) const { return base::bits(slot_reg, 2 * (address >> 14), 2); }

    void set_key_ascii(char c, bool down) { keys.set(kKeyLayout, panel::plain_key(c), down); }
    u8 read_keyboard() const { return ~keys.scan(1 << (ppi_c & 15)); }

    /// Sets or clears one bit of port C. A mode word, which has bit 7 set, is ignored.
    void write_control(u8 value) {
        if (!(value & 0x80)) base::set_bits(ppi_c, 1 << base::bits(value, 1, 3), value & 1);
    }
};

}  // namespace msx
