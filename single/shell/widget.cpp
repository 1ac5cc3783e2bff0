/*
 * Gives the behaviour that the machines' desks have in common. A click is tested against a layout
 * made afresh from bounds, and a hit goes to press, which acts on the model. Dropped files go to
 * the model as well.
 */
#include "single/shell/widget.h"

#include "toolkit/caches.h"

namespace single {

Widget::Widget(PxWindow& window) : surface_(window.surface) { fit(window.width, window.height); }

bool Widget::draw_changes() {
    if (!changed()) return false;
    draw();
    return true;
}

bool Widget::on_button_press(int x, int y, unsigned button) {
    if (!enabled || button != Button1 || !bounds.contains(x, y)) return false;
    const Hit hit = hit_test(layout(bounds), x, y);
    if (hit == Hit::nothing) return false;
    press(hit);
    return true;
}

// INSERT only leaves a hint, because the file itself arrives through on_drop_file. A part that
// falls to default does nothing here, yet on_button_press still reports a hit.
void Widget::press(Hit hit) {
    Machine& machine = model();
    switch (hit) {
    case Hit::power: machine.powered ? machine.power_off() : machine.power_on(); break;
    case Hit::insert: machine.status = "drop a .vdk/media file on the widget"; break;
    case Hit::fast: machine.fast = !machine.fast; break;
    case Hit::slot:
        machine.status = machine.media.ok ? "media: " + machine.media.describe()
                                          : "empty slot - drop .vdk before boot";
        break;
    default: break;
    }
}

bool Widget::on_drop_file(const std::string& path) {
    std::string err;
    if (model().insert_media(path, err)) return true;
    model().status = "insert refused: " + err;
    return false;
}

void set_color(const PxSurface& surface, Srgb color) {
    surface.set_foreground(
        xf::alloc_color_cached(surface.dpy, surface.screen_num, color.r, color.g, color.b));
}

}  // namespace single
