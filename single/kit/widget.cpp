/*
 * Puts the first generation's window together and turns clicks and keys into actions on the
 * machine. A full draw paints the desk, then the status bar, then the focus frame, while
 * `draw_screen_alone` renews the screen by itself when nothing lies over it. A click on the screen
 * gives it the keyboard focus, and `on_key` drops characters until then. Hits that `press` has no
 * case for go on to the base class.
 */
#include "single/kit/widget.h"

#include <algorithm>

namespace kit {

using single::Hit;
using single::Layout;

void Widget::draw() {
    if (!shown) return;
    const Kit kit(surface_, styles_, bounds, model().powered);
    const Layout parts = layout(bounds);
    draw_desk(kit, parts);
    draw_status_bar(kit, parts);
    if (kbd_capture) {
        kit.frame_rounded(bounds.inset(1), single::corner_radius(bounds) + 1, {60, 120, 220});
    }
}

void Widget::draw_monitor(const Kit& kit, const Layout& layout, Srgb c, std::string_view name) {
    const Rect box = layout.monitor;
    kit.soft_shadow({box.x + 10, box.bottom() - 4, box.w - 20, 18});
    const auto screen = [&](Rect area) { draw_screen(kit, area); };
    // The references held by both lambdas last long enough because `crt_monitor` calls the hook
    // before it returns.
    kit.crt_monitor(box, layout.screen_area, c, name, [&screen](Rect area) { screen(area); });
}

bool Widget::draw_screen_alone(bool glass) {
    const Layout parts = layout(bounds);
    const Rect screen = parts.screen_area;
    // What is drawn after the monitor: its stand, the computer, the status bar and the focus.
    const int below = std::min({parts.monitor.bottom() - 4, parts.base.y, status_bar(parts).y});
    // The focus frame is drawn 1 in from the bounds, so a screen reaching that far would paint
    // over it.
    const Rect inside = bounds.inset(2);
    if (!shown || screen.bottom() > below || screen.x < inside.x || screen.y < inside.y ||
        screen.right() > inside.right()) {
        return false;
    }
    const Kit kit(surface_, styles_, bounds, model().powered);
    // The rings are not renewed here, so to keep them whole the picture has to stay within
    // `Kit::clear_glass`.
    if (!glass) {
        draw_screen(kit, screen);
        return true;
    }
    const auto show = [&](Rect area) { draw_screen(kit, area); };
    kit.crt_screen(screen, [&show](Rect area) { show(area); });
    return true;
}

Rect Widget::status_bar(const Layout& layout) const {
    const Rect last = layout.btn_fast;
    // The height cancels `last.y` out: last.y - 9 + bounds.bottom() - last.y + 5 is
    // bounds.bottom() - 4, the same margin of 4 as at the sides.
    return {bounds.x + 4, last.y - 9, bounds.w - 8, bounds.bottom() - last.y + 5};
}

void Widget::draw_status_bar(const Kit& kit, const Layout& layout) {
    constexpr std::size_t kStatusLength = 46;
    const single::Machine& machine = model();
    const Rect last = layout.btn_fast, bar = status_bar(layout);

    kit.plastic(bar, 8, {52, 50, 48}, Screws::none, 31337);
    if (bounds.w >= 700) {
        // Text beyond the bar would reach the window's margin, which is never painted over.
        const int x = last.right() + 18;
        std::string_view text = std::string_view(machine.status).substr(0, kStatusLength);
        while (x + kit.label_width(text) > bar.right()) text.remove_suffix(1);
        kit.label(x, last.y + last.h / 2 + 4, text, {226, 220, 204});
    }
    kit.button(layout.btn_power, "POWER", machine.powered);
    kit.button(layout.btn_reset, "RESET", false);
    kit.button(layout.btn_insert, "INSERT", false);
    kit.button(layout.btn_eject, "EJECT", false);
    kit.button(layout.btn_fast, machine.fast ? "FAST*" : "FAST", machine.fast);
}

bool Widget::on_button_press(int x, int y, unsigned button) {
    return shown && single::Widget::on_button_press(x, y, button);
}

void Widget::press(Hit hit) {
    single::Machine& machine = model();
    switch (hit) {
    case Hit::reset:
        if (machine.powered) reset();
        break;
    // Without a handler the base class answers the button.
    case Hit::insert: on_insert ? on_insert() : single::Widget::press(hit); break;
    case Hit::eject:
        machine.eject_media();
        // Comes after the eject, so that on a machine that is off this status is the one that
        // stays.
        if (!machine.powered) machine.status = single::kStatusOff;
        break;
    case Hit::screen: kbd_capture = true; break;
    default: single::Widget::press(hit);
    }
}

void Widget::on_key(char ch) {
    if (kbd_capture) type(ch);
}

}  // namespace kit
