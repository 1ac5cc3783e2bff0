// What the TRS-80 and ZX81 programs add to the panel: a monitor that can show test pictures in a
// choice of phosphors, and a sixth button of their own.
#pragma once

#include "base/text.h"
#include "panel/machines/monochrome/frame.h"
#include "panel/run.h"

namespace monochrome {

struct Phosphor {
    std::string_view name;
    u32 paper, ink;
};

/// A machine with its monitor's settings.
template <class D>
concept Desk = requires(D desk, std::string text) {
    requires panel::PanelMachine<decltype(desk.machine)>;
    { parse_mode(text, desk.display_mode) } -> std::same_as<bool>;
    { render(desk.machine, desk.display_mode) } -> std::same_as<Frame>;
    { D::kPhosphors[desk.phosphor] } -> std::convertible_to<Phosphor>;
    desk.press_sixth_button();
};

template <Desk D>
panel::Wiring wire(D& desk) {
    panel::Wiring wiring = panel::wire(desk.machine);
    wiring.frame = [d = &desk](int, int) {
        const Phosphor& phosphor = D::kPhosphors[d->phosphor];
        return base::paint_dots(render(d->machine, d->display_mode), phosphor.ink, phosphor.paper);
    };
    wiring.sixth_button = [d = &desk] { d->press_sixth_button(); };
    return wiring;
}

/// The panel's main with --display and --phosphor, which are checked before `variant` sets up.
template <Desk D>
int run(int argc, char** argv, const PxProgram& program, const panel::Look& look, D& desk,
        panel::Variant variant) {
    std::string display = "live", phosphor = "white";
    variant.options.text("--display", display);
    variant.options.text("--phosphor", phosphor);
    variant.set_up = [&, then = variant.set_up](std::string& rom_path, std::string& err) {
        if (!parse_mode(display, desk.display_mode)) {
            return base::fail(err, "bad --display " + display);
        }
        const auto found = std::ranges::find(D::kPhosphors, phosphor, &Phosphor::name);
        if (found == std::end(D::kPhosphors)) return base::fail(err, "bad --phosphor " + phosphor);
        desk.phosphor = static_cast<int>(found - std::begin(D::kPhosphors));
        return !then || then(rom_path, err);
    };
    return panel::run_variant(argc, argv, program, look, wire(desk), std::move(variant));
}

}  // namespace monochrome
