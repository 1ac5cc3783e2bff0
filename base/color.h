// Colours as the widgets mix them.
#pragma once

#include <algorithm>

#include "base/types.h"

/// Three channels, each meant 0..255.
struct Srgb {
    int r = 0, g = 0, b = 0;

    /// From 0xRRGGBB.
    static constexpr Srgb from(u32 rgb) {
        return {static_cast<u8>(rgb >> 16), static_cast<u8>(rgb >> 8), static_cast<u8>(rgb)};
    }
    /// To 0xRRGGBB; a channel keeps its low eight bits.
    constexpr u32 packed() const { return (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF); }

    constexpr Srgb clamped() const {
        return {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
    }
    /// Every channel at `percent` of its value, clamped.
    constexpr Srgb scaled(int percent) const {
        return Srgb{r * percent / 100, g * percent / 100, b * percent / 100}.clamped();
    }
    /// `step` of `steps` along the way to `to`.
    constexpr Srgb toward(Srgb to, int step, int steps) const {
        return {r + (to.r - r) * step / steps, g + (to.g - g) * step / steps,
                b + (to.b - b) * step / steps};
    }

    friend constexpr bool operator==(Srgb, Srgb) = default;
};
