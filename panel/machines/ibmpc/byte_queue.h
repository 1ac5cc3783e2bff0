// Bytes that wait in a device for the processor to read them.
#pragma once

#include <deque>

#include "base/types.h"

namespace ibmpc {

/// A program can fill one and never read it, so it has a limit, beyond which bytes are lost.
class ByteQueue {
public:
    static constexpr std::size_t kLimit = 256;

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }

    void push(u8 value) {
        if (size() < kLimit) bytes_.push_back(value);
    }
    u8 pop_or(u8 nothing) {
        if (empty()) return nothing;
        const u8 value = bytes_.front();
        bytes_.pop_front();
        return value;
    }

private:
    std::deque<u8> bytes_;
};

}  // namespace ibmpc
