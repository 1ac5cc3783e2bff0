#include "single/template/desk/widget.h"

#include "single/template/desk/picture.h"

namespace gen2 {

using single::Hit;

single::Layout Widget::layout(Rect desk) const {
    return single::common_layout(desk, look_.placement);
}

Widget::Screen Widget::screen(const Computer& machine) const {
    return {machine.cells, machine.line, machine.col, machine.mode, machine.test_pattern, blink()};
}

void Widget::draw() {
    drawn_ = screen(model());
    draw_picture(surface_, {.look = look_,
                            .machine = model(),
                            .desk = bounds,
                            .blink = blink(),
                            .scanlines = scanlines});
}

void Widget::on_key(char ch) {
    if (model().powered && ch != '\0') model().key_queue += ch;
}

void Widget::press(Hit hit) {
    single::Widget::press(hit);
    Computer& machine = model();
    switch (hit) {
    case Hit::reset:
        if (machine.powered) machine.power_on();
        break;
    case Hit::eject:
        if (machine.powered) {
            machine.status = "eject refused while powered";
        } else {
            machine.eject_media();
            machine.status = "ejected - insert media, then power on";
        }
        break;
    case Hit::fast: machine.status = machine.fast ? "FAST (unthrottled)" : "native speed"; break;
    default: break;
    }
}

}  // namespace gen2
