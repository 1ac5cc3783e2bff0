// The Spectrum's ULA: keyboard and border on port $FE, and the picture, drawn once from memory as
// it stands. There is no tape, sound, contention or floating bus.
#pragma once

#include <string_view>

#include "base/frame.h"
#include "panel/contract/key_matrix.h"

namespace spectrum {

/// The half-rows on A8 to A15. Character 1 is CAPS SHIFT, and 2 SYMBOL SHIFT.
inline constexpr std::string_view kKeyLayout =
    "\1ZXCV"
    "ASDFG"
    "QWERT"
    "12345"
    "09876"
    "POIUY"
    "\rLKJH"
    " \2MNB";

inline constexpr int kColumns = 32;
inline constexpr int kLines = 192;
inline constexpr u8 kBright = 0x40;
inline constexpr u8 kFlash = 0x80;

/// The screen is in thirds, and each third holds its cells' first lines, then their second lines...
constexpr u16 bitmap_address(int y, int column) {
    return 0x4000 + (y & 0xC0) * 32 + (y & 7) * 256 + (y & 0x38) * 4 + column;
}

constexpr u16 attribute_address(int y, int column) { return 0x5800 + y / 8 * kColumns + column; }

struct Ula {
    panel::KeyMatrix<5> keys{};
    u8 border = 1;

    void set_key_ascii(char c, bool down) { keys.set(kKeyLayout, panel::plain_key(c), down); }

    /// A low bit in `select`, the port's high byte, picks a half-row.
    u8 read(u8 select) const;
    void write(u8 value) { border = value & 7; }

    /// `memory` is the whole address space.
    ScreenFrame picture(ByteView memory, u64 frame_count) const;
};

}  // namespace spectrum
