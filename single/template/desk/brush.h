// The few strokes that the second generation's desk is painted with.
#pragma once

#include "base/color.h"
#include "toolkit/surface.h"

namespace gen2 {

/// Adds `delta` to every channel.
constexpr Srgb shade(Srgb c, int delta) {
    return Srgb{c.r + delta, c.g + delta, c.b + delta}.clamped();
}

class Brush {
public:
    explicit Brush(const PxSurface& surface) : surface_(surface) {}

    void fill(Rect r, Srgb color) const;
    void fill_rounded(Rect r, int radius, Srgb color) const;
    void frame_rounded(Rect r, int radius, Srgb color) const;

    /// From `top` towards `bottom` in 8 to 64 bands, with a darker outline.
    void gradient(Rect r, Srgb top, Srgb bottom, int radius) const;
    /// Dots that fall in the same places every time.
    void grain(Rect r, int dots, Srgb color) const;

    void draw_text(std::string_view text, int x, int y, int scale, Srgb color) const;
    /// Centred between the left and right edges of `r`.
    void draw_centred(std::string_view text, Rect r, int y, int scale, Srgb color) const;

protected:
    const PxSurface& surface_;
};

}  // namespace gen2
