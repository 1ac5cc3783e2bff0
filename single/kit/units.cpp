/*
 * Paints the furniture of a machine's picture: keyboard, disk drive, monitor and desk, each built
 * up from back to front out of the Kit's simpler shapes. Later strokes cover earlier ones, so the
 * order of calls within a method is part of the result. The monitor calls back for the picture on
 * its screen and then lays the rings of the glass over it. `clear_glass` works from the same
 * rings, so it tells a caller which area can be repainted without touching them.
 */
#include <cmath>

#include "single/kit/kit.h"
#include "single/shell/layout.h"

namespace kit {
namespace {

constexpr int kGlassRings = 6;

/// The edge of the glass is a set of outlines over the picture, numbered from the outside.
struct GlassRing {
    // A screen 880 wide has its rings 4 apart, the innermost 5 * 4 = 20 in. Below 660 the step
    // stays at 2.
    Rect outline;
    int radius;

    GlassRing(Rect desk, Rect screen, int i)
        : outline(screen.inset(i * std::max(screen.w / 220, 2))),
          radius(std::max(single::screen_radius(desk) - i, 3)) {}
};

}  // namespace

void Kit::key_cap(Rect r, Srgb body, Srgb side, char ch, Srgb legend) const {
    if (r.w < 4 || r.h < 4) return;
    // A cap 30 by 25 gets a side 5 deep, a face 26 by 20 and a dish 17 by 12 within the face.
    const int depth = std::max(r.h / 5, 2);
    const Rect face{r.x + 2, r.y, r.w - 4, r.h - depth};
    const Rect dish{face.x + face.w / 6, face.y + face.h / 5, std::max(2 * face.w / 3, 2),
                    std::max(3 * face.h / 5, 2)};

    fill_rounded({r.x + 1, r.y + depth + 1, r.w, face.h + 2}, 3, {38, 30, 24});
    poly_fill({{r.x, r.y + depth},
               {r.right(), r.y + depth},
               {face.right(), r.bottom()},
               {face.x, r.bottom()}},
              side);
    grad_v(face, shadec(body, 122), shadec(body, 88), 3);
    fill_rounded(dish, 3, shadec(body, 96));
    thick_line(r.x + 5, r.y + 1, r.right() - 5, r.y + 1, 2, shadec(body, 140));
    frame_rounded(face, 3, shadec(side, 70));
    // A `ch` of 0 means a blank cap. Small caps go without their legend too.
    if (ch && r.h >= 15 && r.w > 16) {
        dot_text(r.x + r.w / 2 - 2, r.y + r.h / 3 - 3, {&ch, 1}, 1, legend);
    }
}

void Kit::keyboard(Rect r, std::span<const std::string_view> rows, const KeyColors& colors,
                   bool numpad) const {
    if (rows.empty() || r.w < 40 || r.h < 30) return;
    inset_panel(r, 6, shadec(colors.body, 62));

    const auto cap = [&](Rect where, Srgb body, char ch = 0) {
        key_cap(where, body, colors.side, ch, colors.legend);
    };
    const auto space_row = [&](Rect row) {
        // In a row 350 wide the caps are 50, 203 and 89 wide, and the two gaps of 4 make up the
        // rest.
        const int shift = row.w / 7, bar = row.w * 58 / 100;
        cap({row.x, row.y, shift, row.h}, colors.special);
        cap({row.x + shift + 4, row.y, bar, row.h}, colors.body);
        cap({row.x + shift + bar + 8, row.y, std::max(row.w - shift - bar - 8, 8), row.h},
            colors.special);
    };
    const auto letter_row = [&](Rect row, std::string_view keys) {
        const int count = int(keys.size());
        for (int i = 0; i < count; ++i) {
            // Worked out inside the loop, so an empty row never divides by zero. What the division
            // drops is left free at the right end.
            const int pitch = row.w / count;
            cap({row.x + 1 + i * pitch, row.y, pitch - 3, row.h}, colors.body, keys[i]);
        }
    };

    const Rect well = r.inset(6);
    const int pad = numpad ? r.w * 13 / 100 : 0;
    const int count = int(rows.size());
    for (int i = 0; i < count; ++i) {
        // The top row is indented most and the last not at all: 600 wide with four rows gives 10,
        // 6, 3 and 0. The max covers a keyboard of a single row.
        const int indent = r.w / 60 * (count - 1 - i) / std::max(count - 1, 1);
        const Rect row{well.x + indent, well.y + i * well.h / count, well.w - pad - 2 * indent,
                       well.h / count - 3};
        // The text SPACE is a marker for the row with the space bar; another text gives one cap
        // for each character.
        rows[i] == "SPACE" ? space_row(row) : letter_row(row, rows[i]);
    }
    if (!numpad) return;
    for (int i = 0; i < 4; ++i) {
        cap({r.right() - pad - 4, well.y + i * well.h / 4, pad - 4, well.h / 4 - 4},
            colors.special);
    }
}

// The face lies outside the box, `depth` pixels beyond its right edge, so the layout has to leave
// room there.
void Kit::side_face(Rect box, int depth, Srgb c) const {
    poly_fill({{box.right(), box.y + depth},
               {box.right() + depth, box.y + 2 * depth},
               {box.right() + depth, box.bottom()},
               {box.right(), box.bottom()}},
              shadec(c, 58));
}

// `unit` and `slot` are both in surface coordinates. The medium shows twice, as a card in the slot
// and as the red lamp; the green lamp follows the power state.
void Kit::drive_unit(Rect unit, Srgb c, std::string_view name, Rect slot, bool has_media,
                     bool lever) const {
    const auto [x, y, w, h] = unit;
    soft_shadow({x + 4, unit.bottom() - 8, w - 8, 16});
    side_face(unit, box_depth(), c);
    plastic(unit, single::corner_radius(desk) - 4, c, Screws::four, 4242);
    vents({x + w / 6, y + 6, 2 * w / 3, h / 16}, 14, shadec(c, 64));

    // Starting 8 above the slot with at most `unit.bottom() - slot.y` of height, the panel ends at
    // least 8 above the bottom of the unit.
    inset_panel({x + 8, slot.y - 8, w - 16, std::min(unit.bottom() - slot.y, h / 3 + slot.h)}, 6,
                shadec(c, 94));
    inset_panel(slot, 4, {24, 22, 20});
    fill({slot.x + 4, slot.y + slot.h / 2 - 2, slot.w - 8, 4}, {6, 6, 6});
    if (has_media) {
        const Rect card{slot.x + slot.w / 5, slot.y + 3, slot.w * 3 / 5, std::max(slot.h - 6, 6)};
        grad_v(card, {226, 220, 204}, {196, 188, 168}, 3);
        frame_rounded(card, 3, {110, 102, 88});
        if (desk.w >= 620) label_center(card, "MEDIA IN", {70, 64, 52});
    }
    if (lever) drive_lever(unit, slot, c);

    led_glow(unit.right() - 18, unit.bottom() - 16, 5, {235, 70, 55}, has_media);
    led_glow(unit.right() - 38, unit.bottom() - 16, 5, kGreenLamp, powered);
    plate({x + 12, unit.bottom() - 26, std::min(3 * w / 5, 170), 18}, name, shadec(c, 94),
          {54, 50, 42});
}

void Kit::drive_lever(Rect unit, Rect slot, Srgb c) const {
    // Twice as high as the slot and centred on it: a slot 16 high gives a lever from 8 above it to
    // 8 below. It stands to the right of the slot, where the unit needs the space.
    const Rect lever{slot.right() + std::max(unit.w / 18, 8), slot.y - slot.h / 2,
                     std::max(unit.w / 14, 10), 2 * slot.h};
    const int middle = lever.x + lever.w / 2;
    plastic(lever, 4, shadec(c, 78), Screws::none, 99);
    thick_line(middle, lever.y + 4, middle, lever.bottom() - 4, 3, shadec(c, 48));
}

void Kit::crt_monitor(Rect box, Rect screen, Srgb c, std::string_view name,
                      Hook<void(Rect)> draw_screen) const {
    const auto [x, y, w, h] = box;
    const int depth = std::max(desk.w / 90, 6);
    side_face(box, depth, c);
    poly_fill({{x + depth, box.bottom()},
               {box.right() + depth, box.bottom()},
               {box.right(), box.bottom() - depth / 2},
               {x, box.bottom() - depth / 2}},
              shadec(c, 66));
    plastic(box, single::corner_radius(desk), c, Screws::four, 777);
    vents({x + w / 5, y + 5, 3 * w / 5, h / 28}, 18, shadec(c, 62));

    inset_panel(screen.inset(-box_depth()), single::screen_radius(desk) + 4, {38, 36, 34});
    // Has to follow the panel, which would otherwise cover the picture.
    crt_screen(screen, draw_screen);

    // A box 340 high gives a radius of 10. The two knob centres are then 28 apart, which leaves 8
    // between the rims; that gap is the same for other radii.
    const int knob = std::clamp(h / 34, 5, 11);
    const int row = box.bottom() - knob - 7;
    monitor_knob(box.right() - 6 * knob - 24, row, knob, c);
    monitor_knob(box.right() - 4 * knob - 16, row, knob, c);
    plate({x + 12, row - 9, std::min(w / 3, 150), 18}, name, shadec(c, 92), {52, 48, 40});
    led_glow(box.right() - knob - 4, row, 4, kGreenLamp, powered);
}

void Kit::crt_screen(Rect screen, Hook<void(Rect)> draw_screen) const {
    // The picture comes first because it may fill the whole rectangle and would wipe out the
    // rings. The last outline runs along the same edge as ring 0 and replaces its colour.
    draw_screen(screen);
    for (int i = 0; i < kGlassRings; ++i) {
        const GlassRing ring(desk, screen, i);
        frame_rounded(ring.outline, ring.radius,
                      Srgb{8, 8, 12}.toward({70, 74, 84}, i, kGlassRings));
    }
    frame_rounded(screen, single::screen_radius(desk), {16, 16, 18});
}

// For a picture repainted without its glass, as `draw_screen_alone(false)` does. With an innermost
// radius of 13 the result is 1 + 14 / 3 = 5 further in than that ring: 1 for the line itself and 4
// for the corner.
Rect Kit::clear_glass(Rect screen) const {
    // A rounded corner cuts in by less than a third of its radius.
    const GlassRing innermost(desk, screen, kGlassRings - 1);
    return innermost.outline.inset(1 + (innermost.radius + 1) / 3);
}

void Kit::monitor_knob(int x, int y, int radius, Srgb c) const {
    ellipse_fill(circle(x, y, radius), shadec(c, 52));
    ellipse_fill(circle(x, y, radius - 2), shadec(c, 88));
    thick_line(x, y, x + radius / 2, y - radius + 3, 2, {40, 38, 34});
}

void Kit::desk_bg(int split_percent) const {
    const Rect wall{desk.x, desk.y, desk.w, split_percent * desk.h / 100};
    // Takes what is left rather than a percentage of its own, so rounding opens no gap: at 65
    // percent, a desk 487 high splits into 316 and 171.
    const Rect top{desk.x, wall.bottom(), desk.w, desk.h - wall.h};
    grad_v(wall, {214, 206, 192}, {178, 166, 148}, 0);
    grad_v(top, {166, 124, 84}, {104, 72, 44}, 0);
    thick_line(top.x, top.y, top.right(), top.y, 3, {196, 156, 110});
    wood_grain(top);
    frame_rounded(desk, single::corner_radius(desk) + 2, {120, 108, 92});
}

void Kit::wood_grain(Rect top) const {
    constexpr int kVeins = 9;
    static std::vector<XSegment> dashes;
    for (int i = 0; i < kVeins; ++i) {
        const int y = top.y + 8 + i * (top.h - 14) / kVeins;
        dashes.clear();
        // Dashes of 28 with gaps of 6; the limit ends the last one short of the right edge. The
        // sway depends on `i` and `x` alone, so a repaint gives the same grain.
        for (int x = top.x + 6; x < top.right() - 30; x += 34) {
            const int sway = static_cast<int>(3 * std::sin((i * 57 + x) / 61.0));
            dashes.push_back(segment(x, y + sway, x + 28, y - sway));
        }
        set_color(i % 2 == 0 ? Srgb{150, 110, 70} : Srgb{128, 92, 58});
        // One request for each vein, since a vein has a single colour.
        XDrawSegments(surface.dpy, surface.win, surface.gc, dashes.data(), int(dashes.size()));
    }
}

}  // namespace kit
