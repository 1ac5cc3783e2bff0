// The VIC-II's picture: border, the five display modes, sprites and a text cursor. It is drawn in
// one go from the state that the frame left, so there are no raster effects; nor is there smooth
// scrolling, and sprites are always in front.
#pragma once

#include <array>
#include <string_view>

#include "base/frame.h"
#include "single/c64/machine.h"

namespace c64disp {

using Frame = ScreenFrame;

inline constexpr int kWidth = 384, kHeight = 272;
/// What the border surrounds.
inline constexpr Rect kWindow{32, 36, 320, 200};

inline constexpr int kSpriteWidth = 24, kSpriteHeight = 21;
/// From the screen's start to the eight bytes that say where each sprite's data is, in 64s.
inline constexpr int kSpritePointers = 0x3F8;

inline constexpr std::array<u32, 16> palette = {
    0x000000, 0xFFFFFF, 0x883932, 0x67B6BD,  // black, white, red, cyan
    0x8B3F96, 0x55A049, 0x40318D, 0xBFCE72,  // purple, green, blue, yellow
    0x8B5429, 0x574200, 0xB86962, 0x505050,  // orange, brown, light red, dark grey
    0x787878, 0x94E089, 0x786ADE, 0x9F9F9F,  // grey, light green, light blue, light grey
};

/// Without a KERNAL to blink the cursor, the picture shows one under BASIC while `blink` is set.
Frame render(const c64::Machine& machine, bool blink);

void draw_sprites(Frame& frame, const c64::Machine& machine, int bank_base, int screen_base);

/// Rows from the top; bit 7 is the leftmost pixel.
using Cell = std::array<u8, 8>;

/// A screen code in the character set at `charset_base` of the VIC's bank. Codes from $80 are
/// always the first 128 inverted, also where the set is in RAM.
Cell glyph(const c64::Machine& machine, u8 code, int charset_base);

/// What stands in for a missing character ROM: the 5x7 font and simple block graphics.
Cell own_glyph(u8 code);

/// "hires", "multi", or text for any other name. It marks the machine powered, without a reset.
void load_test_pattern(c64::Machine& machine, std::string_view name);

}  // namespace c64disp
