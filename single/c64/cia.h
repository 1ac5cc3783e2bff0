// The 6526 CIA: two timers, the time-of-day clock and the interrupt control. Its ports, their
// direction registers and the serial register are plain storage; the machine wires the ports.
#pragma once

#include <array>

#include "base/types.h"

namespace c64 {

struct Cia {
    // clang-format off
    enum Register {
        port_a, port_b, direction_a, direction_b,
        timer_a_low, timer_a_high, timer_b_low, timer_b_high,
        tenths, seconds, minutes, hours,
        serial, interrupt_control, control_a, control_b,
    };
    // clang-format on

    // Interrupt sources.
    static constexpr u8 kTimerA = 0x01, kTimerB = 0x02, kAlarm = 0x04;
    // Both control registers.
    static constexpr u8 kRunning = 0x01, kOneShot = 0x08, kForceLoad = 0x10;

    /// Tenths, seconds, minutes and hours in BCD; bit 7 of the hours is PM.
    using Time = std::array<u8, 4>;

    std::array<u8, 16> regs{};  ///< as last written
    u16 timer_a = 0, timer_b = 0;
    u16 latch_a = 0, latch_b = 0;
    u8 icr_mask = 0, icr_flags = 0;
    Time tod{}, alarm{}, tod_latch{};
    bool tod_latched = false;
    u64 tod_cycles = 0;  ///< not yet turned into tenths

    u8 read(int reg);
    void write(int reg, u8 value);
    void tick(u64 cycles);

    bool interrupting() const { return icr_flags & icr_mask; }
};

}  // namespace c64
