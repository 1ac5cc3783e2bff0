// Bytes that wait in a device for the processor to read them.
#pragma once

#include <cstdint>
#include <deque>

#include "base/types.h"

namespace panel {

/// One that a program can fill, and never read, needs a `Limit`, beyond which bytes are lost.
template <std::size_t Limit = SIZE_MAX>
class ByteQueue {
public:
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void clear() { bytes_.clear(); }

    void push(u8 value) {
        if (size() < Limit) bytes_.push_back(value);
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

}  // namespace panel
