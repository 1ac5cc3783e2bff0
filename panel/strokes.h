// The one way for keys into a panel machine: the window's keys and the --type text queue up as
// strokes, and each goes down and up in turn as the machine's firmware can take it.
//
// A stroke is one press of one key. It stays down for the machine's hold count, for as long as the
// user holds its key, and until the firmware has seen it; it then stays up for the release count,
// and until the firmware has seen that too, before the next goes down. Neither wait lasts longer
// than the most frames given. So nothing is dropped, doubled or reordered, and keys typed faster
// than the firmware reads them arrive a little later. A character that the machine has no key for
// presses nothing, and goes by at once.
//
// A key held down repeats in the window, and on a real keyboard it would not: the firmware repeats
// a key that stays down on its own. So a press of a key that is already down is no new stroke. The
// window tells only the window's keys apart, and may miss a release: one that matches no key down
// lets go of them all, and so does a window that loses the keyboard.
//
// It keeps time in the machine's frames, never the host's: whoever runs a frame asks it first. The
// frames that a host too far behind drops are never run, so they do not count either: no key is
// skipped and no press cut short. In fast timing a frame does more work but still counts once.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "panel/wiring.h"

namespace panel {

class StrokeQueue {
public:
    /// A stroke that the firmware never sees goes by after ten seconds of frames of `frame_step`
    /// seconds down, or as many up.
    explicit StrokeQueue(KeyTiming timing, double frame_step = 0.02);

    /// Queues typed text. Line feeds, and the two characters `\n`, are Return.
    void type(std::string_view text);
    /// A key of the window goes down. `key` tells it from the others, and is never 0; `c` is what
    /// it types, or 0 for a key that types nothing.
    void press(char c, unsigned key);
    /// That key comes up. False if that let go of no stroke.
    bool release(unsigned key);
    /// Every key of the window comes up, as when the window loses the keyboard.
    bool release_all();
    /// Forgets the strokes of the window's keys that have not yet gone down, and lets go of the
    /// rest; typed text stays.
    void drop_window_keys();

    /// True while typed text waits or is down.
    bool typing() const { return typed_ > 0; }
    /// True while a stroke is down, or its release count is not yet served.
    bool busy() const { return down_ || !waiting_.empty() || frames_ < timing_.release; }

    /// Presses or lets go of the key that is due as `machine` starts its next frame.
    void before_frame(const Wiring& machine);

private:
    struct Stroke {
        char c;
        unsigned key;  ///< the window's key, or 0 when typed
        bool held;     ///< the user still holds it
    };

    void pop_front();

    KeyTiming timing_;
    int most_frames_;
    std::deque<Stroke> waiting_;       ///< the front is down while `down_`
    std::vector<unsigned> keys_down_;  ///< the window's keys that are down, in any order
    bool down_ = false;
    int frames_;             ///< frames since the front went down, or the last went up
    std::size_t typed_ = 0;  ///< typed strokes waiting or down
};

}  // namespace panel
