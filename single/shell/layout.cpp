/*
 * Turns a desk rectangle and a machine's percentages into pixel rectangles, and a point back into
 * the part under it. kButtons serves both ways: place_buttons walks it to lay out the row and
 * hit_test walks it to find the button, so a button answers where it was placed.
 */
#include "single/shell/layout.h"

#include <utility>

namespace single {
namespace {

constexpr std::pair<Rect Layout::*, Hit> kButtons[] = {
    {&Layout::btn_power, Hit::power},   {&Layout::btn_reset, Hit::reset},
    {&Layout::btn_insert, Hit::insert}, {&Layout::btn_eject, Hit::eject},
    {&Layout::btn_fast, Hit::fast},
};

void place_buttons(Layout& layout, Rect desk) {
    // A desk 864 wide and 664 high gives gap 12, width 96 and height 36, so the buttons start 102
    // pixels apart.
    const int gap = std::max(desk.w / 70, 6);
    const int width = std::max(desk.w * 112 / 1000, 48);
    const int height = std::clamp(desk.h * 55 / 1000, 24, 40);
    Rect next{desk.x + gap, desk.bottom() - height - gap, width, height};
    for (const auto& [button, hit] : kButtons) {
        layout.*button = next;
        next.x += width + gap / 2;
    }
}

}  // namespace

Layout common_layout(Rect desk, const Placement& placement) {
    const auto box = [desk](Percent place) { return place.of(desk).at_least(8, 8); };
    Layout layout;
    layout.monitor = box(placement.monitor);
    layout.drive = box(placement.drive);
    layout.deck = box(placement.deck);
    layout.base = box(placement.base);
    layout.screen_area = Percent{7, 7, 86, 76}.of(layout.monitor);
    layout.slot = Percent{9, 34, 62, 8}.of(layout.drive).at_least(0, 10);
    layout.led = {layout.base.right() - 26, layout.base.y + 12, 12, 12};
    place_buttons(layout, desk);
    return layout;
}

Hit hit_test(const Layout& layout, int x, int y) {
    for (const auto& [button, hit] : kButtons) {
        if (rounded_contains(layout.*button, button_radius(layout.*button), x, y)) return hit;
    }
    // The slot and the screen come after the buttons, which win where they overlap.
    if (layout.slot.contains(x, y)) return Hit::slot;
    return layout.screen_area.contains(x, y) ? Hit::screen : Hit::nothing;
}

}  // namespace single
