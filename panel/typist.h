// Text typed into a machine as a person would type it: each character held down for some frames,
// then left up for some more before the next one.
//
// It keeps time in the machine's frames, never the host's: whoever runs a frame asks it first. The
// frames that a host too far behind drops are never run, so they do not count either: no key is
// skipped and no press cut short. In fast timing a frame does more work but still counts once.
#pragma once

#include <string>

#include "panel/wiring.h"

namespace panel {

class Typist {
public:
    /// Nothing to type.
    Typist() = default;
    /// Each press lasts `frames_down` frames and the pause behind it `frames_up`; both at least 1.
    Typist(std::string text, int frames_down, int frames_up);

    /// Presses or lets go of the key that is due as `machine` starts its next frame.
    void before_frame(const Wiring& machine);

private:
    std::string text_;
    std::size_t next_ = 0;  ///< the character being typed, or the end
    int frame_ = 0;         ///< frames since it went down
    int frames_down_ = 1, frames_up_ = 1;
};

}  // namespace panel
