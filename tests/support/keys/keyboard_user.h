// Somebody at a panel machine's keys, with no window: typed text, or keys pressed and let go at
// set times, put through the panel's stroke queue a frame at a time.
#pragma once

#include <algorithm>
#include <vector>

#include "panel/strokes.h"

namespace test {

/// How the keys come.
struct Typist {
    const char* name;
    bool typed = false;  ///< all at once, as --type gives them
    double gap = 0;      ///< otherwise seconds from one key of the window to the next
    double hold = 0;     ///< and how long each is held; 0 for a tap
};

inline constexpr Typist kTypists[] = {
    {.name = "typed", .typed = true},
    {.name = "13 keys a second, each held 40 ms", .gap = 1.0 / 13, .hold = 0.040},
    {.name = "13 taps a second", .gap = 1.0 / 13},
    {.name = "taps all at once"},
    {.name = "each key down before the last is let go", .gap = 0.030, .hold = 0.100},
};

/// Puts `text` into `machine` as `typist` would, running frames of `frame_step` seconds until
/// every key has gone down and up and the last release has been waited out. False if that takes
/// more than `most_frames`.
template <class Machine>
bool type_into(Machine& machine, std::string_view text, const Typist& typist, double frame_step,
               panel::KeyTiming timing = panel::key_timing_of<Machine>(),
               int most_frames = 100'000) {
    // All that the queue asks of a machine.
    const panel::Wiring wiring{
        .state = machine,
        .use_demo_firmware = {},
        .insert_rom_file = {},
        .power_on = {},
        .reset = {},
        .run_frame = {},
        .set_key_ascii = [&machine](char c, bool down) { machine.set_key_ascii(c, down); },
        .all_keys_up = {},
        .keys_seen = [&machine] { return machine.keys_seen(); },
        .types = [&machine](char c) { return panel::types(machine, c); },
        .key_timing = timing,
        .screen_text = {},
    };
    panel::StrokeQueue queue(timing, frame_step);

    struct Event {
        double time;
        char c;
        bool down;
        unsigned key;  ///< the window's name for the key, never 0
    };
    std::vector<Event> events;
    if (typist.typed) {
        queue.type(text);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each key a key of its own: a key that is down already only repeats.
            const auto key = static_cast<unsigned>(i + 1);
            events.push_back({i * typist.gap, text[i], true, key});
            events.push_back({i * typist.gap + typist.hold, text[i], false, key});
        }
        std::ranges::stable_sort(events, {}, &Event::time);
    }

    auto next = events.begin();
    for (int frame = 0; frame < most_frames; ++frame) {
        for (; next != events.end() && next->time <= frame * frame_step; ++next) {
            next->down ? queue.press(next->c, next->key) : void(queue.release(next->key));
        }
        if (next == events.end() && !queue.busy()) return true;
        queue.before_frame(wiring);
        machine.run_frame();
    }
    return false;
}

}  // namespace test
