#include "panel/strokes.h"

#include <algorithm>

#include "base/text.h"

namespace panel {

namespace {

constexpr double kLongestWait = 10;  ///< seconds of emulated time

}  // namespace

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

void StrokeQueue::press(char c, unsigned key) { waiting_.push_back({c, key, true}); }

bool StrokeQueue::release(unsigned key) {
    const auto held = std::ranges::find_if(
        waiting_, [key](const Stroke& s) { return s.held && s.key == key && key != 0; });
    if (held == waiting_.end()) return false;
    held->held = false;
    return true;
}

void StrokeQueue::before_frame(const Wiring& machine) {
    ++frames_;
    const auto seen = [&] { return frames_ >= most_frames_ || machine.keys_seen(); };
    if (down_) {
        const Stroke& stroke = waiting_.front();
        const bool served = frames_ >= timing_.hold && !stroke.held;
        if (!(served && seen()) && frames_ < most_frames_) return;
        machine.set_key_ascii(stroke.c, false);
        if (stroke.key == 0) --typed_;
        waiting_.pop_front();
        down_ = false;
        frames_ = 0;
    } else if (!waiting_.empty() && frames_ >= timing_.release && seen()) {
        machine.set_key_ascii(waiting_.front().c, true);
        down_ = true;
        frames_ = 0;
    }
}

}  // namespace panel
