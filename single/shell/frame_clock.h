// The beat of the interactive loop: sixty frames a second, and no catching up.
#pragma once

#include <algorithm>
#include <chrono>

namespace single {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kFrame{16'666};

    explicit FrameClock(Clock::time_point now) : boundary_(now + kFrame) {}

    /// How long there is to wait for events.
    std::chrono::microseconds remaining(Clock::time_point now) const {
        return std::chrono::ceil<std::chrono::microseconds>(std::max(boundary_, now) - now);
    }

    /// True once when a boundary has passed, however many have.
    bool tick(Clock::time_point now) {
        if (now < boundary_) return false;
        boundary_ += kFrame * ((now - boundary_) / kFrame + 1);
        return true;
    }

private:
    Clock::time_point boundary_;
};

}  // namespace single
