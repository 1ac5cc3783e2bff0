// The 8253 timer as one free-running count that all three channels show. Modes and reload values
// are not modelled; the machine raises the tick itself, once a frame.
#pragma once

#include <array>

#include "base/bits.h"

namespace ibmpc {

struct Pit {
    struct Channel {
        u16 pit_latch = 0;
        bool pit_latched = false;
        bool pit_high_next = false;
    };
    std::array<Channel, 3> channels;

    /// It falls at a quarter of the processor's clock.
    static constexpr u16 running_count(u64 cycles) { return static_cast<u16>(-(cycles / 4)); }

    /// Ports $40-$42: the low byte, then the high byte, which ends a latch.
    u8 read_count(int number, u64 cycles) {
        Channel& channel = channels[number];
        const u16 count = channel.pit_latched ? channel.pit_latch : running_count(cycles);
        channel.pit_high_next = !channel.pit_high_next;
        if (channel.pit_high_next) return base::low_byte(count);
        channel.pit_latched = false;
        return base::high_byte(count);
    }

    /// Port $43. Only the latch command is heard.
    void write_control(u8 value, u64 cycles) {
        const u32 number = base::bits(value, 6, 2), access = base::bits(value, 4, 2);
        if (access == 0 && number < channels.size()) {
            channels[number] = {.pit_latch = running_count(cycles), .pit_latched = true};
        }
    }
};

}  // namespace ibmpc
