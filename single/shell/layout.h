// Where the parts of a desk are. The picture and the hit test both go by these rectangles.
#pragma once

#include "base/geometry.h"

namespace single {

struct Layout {
    Rect monitor;
    Rect screen_area;
    Rect base;  ///< the case with the keyboard
    Rect slot;
    Rect drive;
    Rect deck;  ///< the second peripheral
    Rect btn_power, btn_reset, btn_insert, btn_eject, btn_fast;
    Rect led;
};

/// A rectangle in hundredths of another.
struct Percent {
    int x, y, w, h;

    constexpr Rect of(Rect r) const {
        return {r.x + r.w * x / 100, r.y + r.h * y / 100, r.w * w / 100, r.h * h / 100};
    }
};

/// Where a machine puts its four boxes on the desk.
struct Placement {
    Percent monitor, drive, deck, base;
};

/// The four boxes, at least 8 pixels each way, with the screen, the slot and the lamp where most
/// machines have them, and the row of buttons.
Layout common_layout(Rect desk, const Placement& placement);

/// Of the monitor's case; the other corners follow from it.
constexpr int corner_radius(Rect desk) { return std::clamp(std::min(desk.w, desk.h) / 40, 6, 24); }
constexpr int screen_radius(Rect desk) { return std::max(corner_radius(desk) - 6, 4); }
constexpr int button_radius(Rect button) { return std::clamp(button.h / 6, 3, 10); }

enum class Hit { nothing, power, reset, insert, eject, fast, screen, slot };

/// A button's rounded corners do not count.
Hit hit_test(const Layout& layout, int x, int y);

}  // namespace single
