/*
 * Connects characters and screen memory with the Spectrum's hardware view of them. `set_key_ascii`
 * puts keys into the matrix that `read` answers from, and `picture` builds a whole frame from
 * bitmap, attributes and border without changing any state.
 */
#include "panel/machines/spectrum/ula.h"

#include <utility>

namespace spectrum {
namespace {

constexpr u32 kPalette[16] = {
    0x000000, 0x0000D7, 0xD70000, 0xD700D7, 0x00D700, 0x00D7D7, 0xD7D700, 0xD7D7D7,
    0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF,
};

constexpr int kBorderWidth = 32;
constexpr int kBorderHeight = 24;
constexpr int kFlashFrames = 25;
constexpr u8 kEarInput = 0x40;

}  // namespace

void Ula::set_key_ascii(char c, bool down) {
    char shift = 0, key = panel::shifted_key(kSymbols, c);
    if (key != 0) {
        shift = kSymbolShift;
    } else if (c == '\b') {
        shift = kCapsShift, key = '0';
    } else {
        if (base::to_lower(c) != c) shift = kCapsShift;
        key = panel::plain_key(c);
    }
    keys.set(kKeyLayout, shift, down);
    keys.set(kKeyLayout, key, down);
}

// Both directions are active low. Inverted, `select` has a 1 for each half-row asked for; the
// outer inversion makes a pressed key read as 0, and the tape input bit as 0 too.
u8 Ula::read(u8 select) { return ~(keys.read(~select) | kEarInput); }

ScreenFrame Ula::picture(ByteView memory, u64 frame_count) const {
    ScreenFrame frame(8 * kColumns + 2 * kBorderWidth, kLines + 2 * kBorderHeight,
                      kPalette[border]);
    // Frames 0 to 24 show flashing cells plain, 25 to 49 with ink and paper swapped, and so on.
    const bool flash_phase = frame_count / kFlashFrames % 2;
    for (int y = 0; y < kLines; ++y) {
        u32* pixels = &frame.at(kBorderWidth, kBorderHeight + y);
        for (int column = 0; column < kColumns; ++column, pixels += 8) {
            const u8 attribute = memory[attribute_address(y, column)];
            // Bright picks the upper eight colours for ink and paper alike: attribute 0x47 gives
            // 0xFFFFFF on 0x000000.
            const u32* colors = kPalette + (attribute & kBright ? 8 : 0);
            u32 ink = colors[attribute & 7], paper = colors[attribute >> 3 & 7];
            if (flash_phase && (attribute & kFlash)) std::swap(ink, paper);
            base::shift_out(pixels, memory[bitmap_address(y, column)], ink, paper);
        }
    }
    return frame;
}

}  // namespace spectrum
