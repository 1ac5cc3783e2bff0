/*
 * Draws cables, shadows, plastic panels and small fittings by painting layers from back to front,
 * so the order of calls makes the picture. Most shades are a base colour scaled by a percentage,
 * above 100 for lit edges and below for dark ones. Larger parts call smaller ones: `plastic` adds
 * grain and screws, and `button` may add a lamp.
 */
#include <array>

#include "single/kit/kit.h"
#include "single/shell/layout.h"

namespace kit {

void Kit::cable(Points points, Srgb c, int width) const {
    if (points.size() < 2) return;
    const auto strand = [&](int dx, int dy, int thickness, Srgb color) {
        for (const Point* to = points.begin() + 1; to != points.end(); ++to) {
            thick_line(to[-1].x + dx, to[-1].y + dy, to->x + dx, to->y + dy, thickness, color);
        }
    };
    // The dark strand lies down and to the right as a shadow, and the thin pale one up and to the
    // left as a highlight, so the cable itself goes between them.
    strand(2, 3, width, {52, 40, 30});
    strand(0, 0, width, c);
    strand(-1, -1, width / 3, shadec(c, 175));
}

void Kit::soft_shadow(Rect r) const {
    constexpr Srgb kRim{96, 70, 48}, kCore{58, 40, 26};
    constexpr int kSteps = 6;
    const int unit = std::max(desk.w / 220, 2);
    // The widest ellipse comes first and each later one covers its middle. On a desk 880 wide the
    // unit is 4, so the spread falls from 20 to 4.
    for (int i = 1; i < kSteps; ++i) {
        const int spread = unit * (kSteps - i);
        ellipse_fill({r.x - spread, r.y - spread / 3, r.w + 2 * spread, r.h + 2 * spread / 3},
                     kRim.toward(kCore, i, kSteps));
    }
}

void Kit::plastic_grain(Rect r, Srgb c, unsigned seed) const {
    constexpr int kMostSpecks = 420;
    // The clamp also keeps a pass within `specks`: at most 420 / 3 = 140 points. A 400 by 300
    // panel gets 85 / 3 = 28.
    const int per_pass = std::clamp(r.w * r.h / 1400, 40, kMostSpecks) / 3;
    for (const int percent : {92, 108, 100}) {
        // Starting from the seed puts the specks in the same places at every redraw, so the grain
        // does not flicker.
        u32 state = seed;
        const auto scatter = [&state](int from, int length) {
            state = state * 1664525 + 1013904223;
            // The low bits of such a generator repeat in short cycles, so they are dropped. The
            // margin keeps specks 3 pixels inside, and `max` avoids a remainder by zero on narrow
            // panels.
            return static_cast<i16>(from + 3 + (state >> 9) % std::max(length - 6, 1));
        };
        std::array<XPoint, kMostSpecks / 3> specks;
        for (int i = 0; i < per_pass; ++i) specks[i] = {scatter(r.x, r.w), scatter(r.y, r.h)};
        set_color(shadec(c, percent));
        XDrawPoints(surface.dpy, surface.win, surface.gc, specks.data(), per_pass, CoordModeOrigin);
        seed += 7919;
    }
}

void Kit::plastic(Rect r, int radius, Srgb c, Screws screws, unsigned seed) const {
    grad_v(r, shadec(c, 116), shadec(c, 82), radius);
    // The position goes into the seed so that equal panels side by side get different grain.
    plastic_grain(r, c, r.x * 31 + r.y + seed);

    // The light comes from the top left.
    const Rect straight = r.inset(std::max(r.fit_radius(radius), 0));
    // The edge lines stop where the corners begin to curve, and they come after the grain to cover
    // it.
    thick_line(straight.x, r.y + 1, straight.right(), r.y + 1, 2, shadec(c, 132));
    thick_line(r.x + 1, straight.y, r.x + 1, straight.bottom(), 2, shadec(c, 122));
    thick_line(straight.x, r.bottom() - 2, straight.right(), r.bottom() - 2, 3, shadec(c, 62));
    thick_line(r.right() - 2, straight.y, r.right() - 2, straight.bottom(), 3, shadec(c, 70));
    frame_rounded(r, radius, shadec(c, 48));

    if (screws == Screws::none || r.h <= 60 || r.w <= 90) return;
    // A desk 800 wide gives screws of radius 5, centred 10 pixels in from the edges.
    const int size = std::clamp(desk.w / 160, 3, 6);
    const Rect holes = r.inset(size + 5);
    for (const int y : {holes.y, holes.bottom()}) {
        for (const int x : {holes.x, holes.right()}) screw(x, y, size);
    }
}

void Kit::inset_panel(Rect r, int radius, Srgb c) const {
    fill_rounded(r.inset(-2), radius + 2, shadec(c, 55));
    // Dark above and light below, the reverse of `plastic`, makes the panel look sunken.
    grad_v(r, shadec(c, 78), shadec(c, 112), radius);
    thick_line(r.x + radius, r.bottom() - 1, r.right() - radius, r.bottom() - 1, 2, shadec(c, 150));
    frame_rounded(r, radius, shadec(c, 40));
}

void Kit::screw(int x, int y, int r) const {
    if (r < 2) return;
    ellipse_fill(circle(x, y, r), {70, 68, 64});
    ellipse_fill(circle(x, y, r - 1), {168, 166, 158});
    ellipse_fill({x - r / 2, y - r / 2, r, r}, {205, 203, 196});
    thick_line(x - r + 2, y + r / 3, x + r - 2, y - r / 3, r / 3, {74, 72, 68});
}

void Kit::led_glow(int x, int y, int r, Srgb c, bool on) const {
    const int radius = std::max(r, 3);
    // The halos go under the lamp and reach beyond it. An unlit lamp does not cover them, so the
    // surroundings must be repainted when it goes out.
    if (on) {
        ellipse_fill(circle(x, y, 2 * radius), c.toward({210, 200, 180}, 3, 4));
        ellipse_fill(circle(x, y, radius + 2), c.toward({230, 225, 210}, 1, 2));
    }
    ellipse_fill(circle(x, y, radius), on ? c : shadec(c, 38));
    const int glint = std::max(radius / 2, 2);
    ellipse_fill({x - radius / 3, y - radius / 2, glint, glint},
                 on ? Srgb{240, 255, 240} : Srgb{120, 120, 118});
    set_color({45, 42, 38});
    surface.frame_ellipse(circle(x, y, radius));
}

void Kit::vents(Rect r, int count, Srgb c, Slats slats) const {
    // Two slats are the least, because the spacing divides by `count - 1`. Five across 100 pixels
    // stand at 0, 25, 50, 75 and 100, both edges included.
    if (r.w < 8 || r.h < 8 || count < 2) return;
    // Kept between calls to reuse its memory, and shared by every `Kit`, so calls must not
    // overlap.
    static std::vector<XSegment> lines;
    lines.clear();
    for (int i = 0; i < count; ++i) {
        const int x = r.x + i * r.w / (count - 1), y = r.y + i * r.h / (count - 1);
        lines.push_back(slats == Slats::upright ? segment(x, r.y, x, r.bottom())
                                                : segment(r.x, y, r.right(), y));
    }
    thick_lines(lines, std::max(desk.w / 420, 2), c);
}

void Kit::plate(Rect r, std::string_view text, Srgb face, Srgb ink) const {
    constexpr int kCharacterWidth = 7;
    if (r.w < 30 || r.h < 10) return;
    grad_v(r, shadec(face, 118), shadec(face, 84), 3);
    frame_rounded(r, 3, shadec(face, 50));
    // The width is an estimate, not a measurement: a plate 60 wide takes seven characters (49 <
    // 56) but not eight.
    if (std::ssize(text) * kCharacterWidth < r.w - 4) label_center(r, text, ink);
}

void Kit::button(Rect r, std::string_view text, bool lit) const {
    const int radius = single::button_radius(r);
    const Srgb face = lit ? Srgb{64, 148, 82} : Srgb{196, 186, 166};
    fill_rounded(r.moved(2, 3), radius, {18, 17, 16});
    grad_v(r, shadec(face, 124), shadec(face, 80), radius);
    thick_line(r.x + 6, r.y + 2, r.right() - 6, r.y + 2, 2, shadec(face, 145));
    frame_rounded(r, radius, {28, 26, 24});
    label_center(r, text, lit ? Srgb{255, 255, 255} : Srgb{34, 32, 28});
    // The lamp sits left of the centred text, and narrower buttons go without it.
    if (lit && r.w >= 93) led_glow(r.x + 10, r.y + r.h / 2, 3, {120, 255, 150}, true);
}

}  // namespace kit
