// GTIA, of which only the colour registers have any effect. Nothing can be read from it, so no
// console key or trigger is ever down.
#pragma once

#include <array>

#include "base/color.h"

namespace atari800xl {

inline constexpr std::array<u32, 16> hues = {
    0x000000, 0x6B4A1F, 0x8A5A2B, 0xA33B2E, 0xB03A5B, 0x7A3B8A, 0x3B3B9A, 0x2B5AA3,
    0x2B7A8A, 0x2B8A5A, 0x3B8A2B, 0x6B8A2B, 0x8A7A2B, 0x8A5A3B, 0x5A5A5A, 0x9A9A9A,
};

/// A colour register as 0xRRGGBB: the hue is its high nibble and the luminance bits 3-1.
constexpr u32 atari_colour(u8 value) {
    const int luminance = value & 0x0E;
    if (value < 0x10) return luminance * 0x101010;
    const Srgb hue = Srgb::from(hues[value >> 4]);
    const int light = 9 * luminance;
    return Srgb{hue.r + light, hue.g + light, hue.b + light}.clamped().packed();
}

struct Gtia {
    /// Named for what they colour here, which is not what they colour on the real chip.
    enum Register {
        wide_ink = 0x12,  ///< the first of four, for the 20-column modes
        paper = 0x16,
        ink = 0x17,
        border = 0x18,
    };

    std::array<u8, 32> gtia_regs{};

    void write(u16 address, u8 value) { gtia_regs[address & 0x1F] = value; }
    u32 colour(int reg) const { return atari_colour(gtia_regs[reg]); }
};

}  // namespace atari800xl
