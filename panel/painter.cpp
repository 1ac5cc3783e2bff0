/*
 * Turns the panel's shapes, text and textures into X drawing on one surface. Each brush first sets
 * the foreground colour through `in` and then draws, and the richer ones, such as `keycap` and
 * `screw`, are built from the plainer. Colour and clip live in the surface's graphics context, so
 * a clip holds for all later drawing until another replaces it or `unclip` removes it.
 */
#include "panel/painter.h"

#include <array>

#include "toolkit/caches.h"

namespace panel {
namespace {

// X keeps these fields in 16 bits. A negative size must not come in: a width of -1 would turn into
// 65535.
constexpr XRectangle x_rectangle(int x, int y, int w, int h) {
    return {i16(x), i16(y), u16(w), u16(h)};
}

}  // namespace

u32 Painter::color(Srgb c) const {
    return xf::alloc_color_cached(surface.dpy, surface.screen_num, c.r, c.g, c.b);
}

// The surface returned is the shared one, so draw with it before the next call changes the colour.
const PxSurface& Painter::in(Srgb c) const {
    surface.set_foreground(color(c));
    return surface;
}

void Painter::fill(Rect r, Srgb c) const { in(c).fill(r); }

void Painter::line(Point from, Point to, Srgb c) const { in(c).line(from.x, from.y, to.x, to.y); }

void Painter::fill_circle(Point centre, int radius, Srgb c) const {
    in(c).fill_ellipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
}

void Painter::fill_rounded(RoundedRect r, Srgb c) const { in(c).fill_rounded(r, r.radius); }

void Painter::outline_rounded(RoundedRect r, Srgb c) const { in(c).frame_rounded(r, r.radius); }

void Painter::grad_rounded(RoundedRect r, Srgb top, Srgb bottom) const {
    // Up to 90 rows get a fill each, up to 240 one for every two, and taller shapes one for every
    // three, which saves requests to the server.
    const int band = r.h <= 90 ? 1 : r.h <= 240 ? 2 : 3;
    for (int y = r.y; y < r.bottom(); y += band) {
        const int rows = std::min(band, r.bottom() - y);
        // The larger inset of the band's first and last rows counts. The top corners widen
        // downwards and the bottom ones narrow, so either row may be the tighter, and the band
        // must not stick out of the curve.
        const int inset = std::max(r.row_inset(y), r.row_inset(y + rows - 1));
        fill({r.x + inset, y, r.w - 2 * inset, rows}, lerp_c(top, bottom, y - r.y, r.h - 1));
    }
}

void Painter::text(Point at, std::string_view s, Srgb c, int scale) const {
    in(c).dot_text(at.x, at.y, s, scale, base::font5x7_glyph);
}

void Painter::plastic_noise(Rect r, Srgb base, int count) const {
    // An empty rectangle would make the remainders below divide by zero.
    if (r.empty()) return;
    const Srgb light = shade(base, 109), dark = shade(base, 91);
    for (int k = 0; k < count; ++k) {
        // One grain stops at 255. Seven times one plus another reaches 2040, which spreads the
        // specks over wide shapes too.
        const int x = r.x + (grain(7 * k + 1, r.y) * 7 + grain(k, r.x)) % r.w;
        const int y = r.y + (grain(r.x, 13 * k + 3) * 5 + grain(3 * k, r.y)) % r.h;
        fill({x, y, 2, 1}, grain(x, y) >= 128 ? light : dark);
    }
}

void Painter::cable(Point from, Point pull, Point to, int thickness) const {
    constexpr int kSteps = 44;
    for (int i = 0; i <= kSteps; ++i) {
        const auto along = [i, u = kSteps - i](int start, int middle, int end) {
            // The three weights add up to 44 * 44 = 1936, so the ends are met exactly. Halfway, at
            // i = 22, they are 484, 968 and 484: a quarter, a half and a quarter.
            return (u * u * start + 2 * u * i * middle + i * i * end) / (kSteps * kSteps);
        };
        const int x = along(from.x, pull.x, to.x) - thickness / 2;
        const int y = along(from.y, pull.y, to.y) - thickness / 2;
        fill({x, y, thickness, thickness}, {32, 30, 28});
        fill({x, y, thickness, 1}, {98, 94, 88});
    }
}

void Painter::screw(Point centre, int radius) const {
    if (radius < 2) return;
    fill_circle(centre, radius, {92, 90, 86});
    fill_circle({centre.x, centre.y - 1}, radius - 1, {170, 168, 160});
    fill({centre.x - radius + 1, centre.y, 2 * radius - 2, 1}, {66, 64, 60});
}

void Painter::keycap(Rect r, Srgb c, bool pressed) const {
    if (r.empty()) return;
    // A third of the shorter side, at most 6: a cap of 30 by 12 gets a radius of 4.
    const RoundedRect cap{r, std::min(std::min(r.w, r.h) / 3, 6)};
    fill_rounded({r.moved(1, 2), cap.radius}, {30, 28, 25});
    if (pressed) {
        grad_rounded(cap, shade(c, 104), shade(c, 86));
        outline_rounded(cap, shade(c, 64));
        fill({r.x + 3, r.y + 2, std::max(r.w - 6, 1), 1}, shade(c, 128));
    } else {
        const Rect gleam{r.x + 2, r.y + 2, std::max(r.w - 4, 1), std::clamp(r.h / 4, 1, 4)};
        grad_rounded(cap, shade(c, 114), shade(c, 76));
        fill_rounded({gleam, std::min(cap.radius, 2)}, shade(c, 126));
        fill({gleam.x, r.bottom() - 3, gleam.w, 2}, shade(c, 60));
    }
}

void Painter::draw_screen(Rect r, const ScreenFrame& frame, base::RowSpan rows) const {
    surface.put_scaled_rows(r, frame, rows, {.pick = PxScaling::last});
}

void Painter::clip(RoundedRect r) const {
    // A rectangle for each row of the corners, and one for all the rows between.
    std::array<XRectangle, 2 * kLargestClipRadius + 1> bands;
    int count = 0;
    for (int y = r.y, rows; y < r.bottom(); y += rows) {
        const int inset = r.row_inset(y);
        // The first row below the top corners stands for the whole straight part. With a height of
        // 100 and a radius of 12 that makes 12 + 1 + 12 = 25 bands, just what the array holds. At
        // least 1 keeps the loop moving when the corners meet.
        rows = y == r.y + r.radius ? std::max(r.h - 2 * r.radius, 1) : 1;
        bands[count++] = x_rectangle(r.x + inset, y, r.w - 2 * inset, rows);
    }
    XSetClipRectangles(surface.dpy, surface.gc, 0, 0, bands.data(), count, Unsorted);
}

void Painter::clip_around(Rect hole) const {
    constexpr int kFar = 0x7FFF;
    // Above, left, right and below. The hole's own x and y serve as sizes here, so neither may be
    // negative.
    const XRectangle sides[] = {
        x_rectangle(0, 0, kFar, hole.y),
        x_rectangle(0, hole.y, hole.x, hole.h),
        x_rectangle(hole.right(), hole.y, kFar, hole.h),
        x_rectangle(0, hole.bottom(), kFar, kFar),
    };
    XSetClipRectangles(surface.dpy, surface.gc, 0, 0, sides, std::size(sides), Unsorted);
}

void Painter::unclip() const { XSetClipMask(surface.dpy, surface.gc, None); }

}  // namespace panel
