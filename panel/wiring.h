// A machine of any type as the widget and the main loop see it, so that they compile only once.
#pragma once

#include "panel/contract/machine.h"

namespace panel {

/// The machine must outlive its wiring.
struct Wiring {
    MachineBase& state;

    Hook<void()> use_demo_firmware;
    Hook<bool(const std::string& path, std::string& err)> insert_rom_file;
    Hook<void()> power_on, reset, run_frame;
    Hook<void(char c, bool down)> set_key_ascii;
    Hook<void()> all_keys_up;
    Hook<bool()> keys_seen;
    Hook<bool(char c)> types;
    KeyTiming key_timing;
    Hook<std::string()> screen_text;

    /// What a powered monitor shows. It is scaled to the glass, whose size is given for a picture
    /// that wants a say in how it shrinks.
    Hook<ScreenFrame(int width, int height)> frame = {};
    Hook<void()> sixth_button = {};
};

/// A machine that is not plain leaves `frame` and `sixth_button` for its caller to bind.
template <PanelMachine M>
Wiring wire(M& machine) {
    M* m = &machine;
    Wiring wiring{
        .state = machine,
        .use_demo_firmware = [m] { m->use_demo_firmware(); },
        .insert_rom_file = [m](auto& path, auto& err) { return m->insert_rom_file(path, err); },
        .power_on = [m] { m->power_on(); },
        .reset = [m] { m->reset(); },
        .run_frame = [m] { m->run_frame(); },
        .set_key_ascii = [m](char c, bool down) { m->set_key_ascii(c, down); },
        .all_keys_up = [m] { m->all_keys_up(); },
        .keys_seen =
            [m] {
                if constexpr (requires { m->keys_seen(); }) {
                    return m->keys_seen();
                } else {
                    return true;
                }
            },
        .types = [m](char c) { return types(*m, c); },
        .key_timing = key_timing_of<M>(),
        .screen_text = [m] { return m->screen_text(); },
    };
    if constexpr (PlainMachine<M>) {
        wiring.frame = [m](int, int) { return m->frame(); };
        wiring.sixth_button = [m] { m->cycle_ram(); };
    }
    return wiring;
}

}  // namespace panel
