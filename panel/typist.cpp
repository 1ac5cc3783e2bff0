/*
 * Steps through the text by frame count: with 2 frames down and 3 up, a key comes up two calls
 * after its press, and the next goes down three calls later.
 */
#include "panel/typist.h"

#include <utility>

namespace panel {

Typist::Typist(std::string text, int frames_down, int frames_up)
    : text_(std::move(text)), frames_down_(frames_down), frames_up_(frames_up) {}

void Typist::before_frame(const Wiring& machine) {
    if (next_ == text_.size()) return;
    const char c = text_[next_];
    if (frame_ == 0) machine.set_key_ascii(c, true);
    if (frame_ == frames_down_) machine.set_key_ascii(c, false);
    if (++frame_ == frames_down_ + frames_up_) {
        frame_ = 0;
        ++next_;
    }
}

}  // namespace panel
