// The Spectrum's ULA: keyboard and border on port $FE, and the picture, drawn once from memory as
// it stands. There is no tape, sound, contention or floating bus.
#pragma once

#include <string_view>

#include "base/frame.h"
#include "panel/contract/key_matrix.h"

namespace spectrum {

/// The shift keys, which `set_key_ascii` also takes alone.
inline constexpr char kCapsShift = 1, kSymbolShift = 2;

/// The half-rows on A8 to A15, with the shift keys as characters 1 and 2.
inline constexpr std::string_view kKeyLayout =
    "\1ZXCV"
    "ASDFG"
    "QWERT"
    "12345"
    "09876"
    "POIUY"
    "\rLKJH"
    " \2MNB";

/// What OpenSE types with SYMBOL SHIFT, each symbol before its key. Q, W, E and I give keywords
/// and a copyright sign, and X the pound sign where ASCII has its grave accent, so none of them
/// is here.
inline constexpr std::string_view kSymbols =
    ":Z?C/V~A|S\\D{F}G<R>T!1@2#3$4%5_0)9(8'7&6\"P;O]U[Y=L+K-J^H.M,N*B";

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

    /// A capital takes CAPS SHIFT, as does backspace, which is DELETE; a symbol SYMBOL SHIFT. A
    /// character and its shift go down and up together.
    void set_key_ascii(char c, bool down);

    /// A low bit in `select`, the port's high byte, picks a half-row, which has then been seen.
    u8 read(u8 select);
    void write(u8 value) { border = value & 7; }

    /// `memory` is the whole address space.
    ScreenFrame picture(ByteView memory, u64 frame_count) const;
};

}  // namespace spectrum
