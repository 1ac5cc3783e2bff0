/*
 * Plays queued key strokes into a machine one at a time. Callers only add strokes or clear their
 * held marks; before_frame does the pressing and letting go, and pops a stroke once its key is up.
 * One frame counter serves both waits and starts again at each change.
 */
#include "panel/strokes.h"

#include <algorithm>
#include <utility>

#include "base/text.h"

namespace panel {

namespace {

constexpr double kLongestWait = 10;  ///< seconds of emulated time

}  // namespace

// Starting at the release count lets the first stroke go down without a pause before it. With a
// step of 0.02 the limit is 10 / 0.02 = 500 frames.
StrokeQueue::StrokeQueue(KeyTiming timing, double frame_step)
    : timing_(timing),
      most_frames_(static_cast<int>(kLongestWait / frame_step)),
      frames_(timing.release) {}

void StrokeQueue::type(std::string_view text) {
    for (const char c : base::typed_text(text)) {
        waiting_.push_back({c == '\n' ? '\r' : c, 0, false});
        ++typed_;
    }
}

void StrokeQueue::press(char c, unsigned key) {
    if (std::ranges::find(keys_down_, key) != keys_down_.end()) return;  // its auto-repeat
    keys_down_.push_back(key);
    if (c != 0) waiting_.push_back({c, key, true});
}

bool StrokeQueue::release(unsigned key) {
    const auto down = std::ranges::find(keys_down_, key);
    if (down == keys_down_.end()) return release_all();
    keys_down_.erase(down);
    const auto held =
        std::ranges::find_if(waiting_, [key](const Stroke& s) { return s.held && s.key == key; });
    // A key that types nothing has no stroke here, and one that hit the frame limit has already
    // left the queue.
    if (held == waiting_.end()) return false;
    held->held = false;
    return true;
}

bool StrokeQueue::release_all() {
    keys_down_.clear();
    bool any = false;
    for (Stroke& stroke : waiting_) any |= std::exchange(stroke.held, false);
    return any;
}

void StrokeQueue::drop_window_keys() {
    release_all();
    // A front stroke that is down must stay, or before_frame would never send its key up.
    const auto first_waiting = waiting_.begin() + (down_ ? 1 : 0);
    waiting_.erase(
        std::remove_if(first_waiting, waiting_.end(), [](const Stroke& s) { return s.key != 0; }),
        waiting_.end());
}

void StrokeQueue::pop_front() {
    if (waiting_.front().key == 0) --typed_;
    waiting_.pop_front();
}

void StrokeQueue::before_frame(const Wiring& machine) {
    ++frames_;
    const auto seen = [&] { return frames_ >= most_frames_ || machine.keys_seen(); };
    if (down_) {
        const Stroke& stroke = waiting_.front();
        const bool served = frames_ >= timing_.hold && !stroke.held;
        // With a hold of 3, the third call after the press is the first that can let go. At the
        // limit the key comes up even if still held.
        if (!(served && seen()) && frames_ < most_frames_) return;
        machine.set_key_ascii(stroke.c, false);
        pop_front();
        down_ = false;
        frames_ = 0;
        return;
    }
    // What presses nothing has nothing to wait for, down or up.
    while (!waiting_.empty() && !machine.types(waiting_.front().c)) pop_front();
    if (!waiting_.empty() && frames_ >= timing_.release && seen()) {
        machine.set_key_ascii(waiting_.front().c, true);
        down_ = true;
        frames_ = 0;
    }
}

}  // namespace panel
