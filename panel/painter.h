// The brushes that the panel's picture is painted with. An empty rectangle draws nothing.
#pragma once

#include <string_view>

#include "base/color.h"
#include "panel/layout.h"
#include "toolkit/surface.h"

namespace panel {

constexpr Srgb shade(Srgb c, int percent) { return c.scaled(percent); }

/// `step` of `steps` along the way between two colours, stopping at either end.
constexpr Srgb lerp_c(Srgb from, Srgb to, int step, int steps) {
    return steps < 1 ? from : from.toward(to, std::clamp(step, 0, steps), steps).clamped();
}

/// A byte that looks random but is always the same for the same place, so textures stand still.
constexpr int grain(u32 a, u32 b) {
    u32 v = a * 374761393 ^ b * 668265263;
    v = (v ^ v >> 13) * 1274126177;
    return (v ^ v >> 16) & 0xFF;
}

struct Painter {
    PxSurface surface;

    u32 color(Srgb c) const;

    void fill(Rect r, Srgb c) const;
    void line(Point from, Point to, Srgb c) const;
    void fill_circle(Point centre, int radius, Srgb c) const;
    void fill_rounded(RoundedRect r, Srgb c) const;
    void outline_rounded(RoundedRect r, Srgb c) const;
    /// A vertical gradient, in bands of up to three rows.
    void grad_rounded(RoundedRect r, Srgb top, Srgb bottom) const;
    void text(Point at, std::string_view s, Srgb c, int scale = 1) const;

    void plastic_noise(Rect r, Srgb base, int count) const;
    /// A quadratic curve.
    void cable(Point from, Point pull, Point to, int thickness) const;
    void screw(Point centre, int radius) const;
    void keycap(Rect r, Srgb c, bool pressed) const;
    /// Scales the machine's picture, or only its `rows` over the last one. Where frame pixels share
    /// a place, the last one shows.
    void draw_screen(Rect r, const ScreenFrame& frame, base::RowSpan rows = base::kEveryRow) const;

    /// Confines drawing to a shape whose radius is at most `kLargestClipRadius`.
    void clip(RoundedRect r) const;
    /// Confines drawing to what lies around `hole`.
    void clip_around(Rect hole) const;
    void unclip() const;
    static constexpr int kLargestClipRadius = 12;

private:
    const PxSurface& in(Srgb c) const;
};

}  // namespace panel
