// POKEY's keyboard side: the key code, the key-down bit and the key interrupt, for letters, digits,
// space and RETURN. It has no sound, timers, paddles or serial port.
#pragma once

#include <array>

#include "base/types.h"

namespace atari800xl {

struct Pokey {
    std::array<u8, 16> regs{};  ///< as written
    u8 kbcode = 0xFF;
    u8 skstat = 0xFF;

    /// `noise` is what RANDOM gives at this moment.
    u8 read(u16 address, u8 noise) const;
    void write(u16 address, u8 value) { regs[address & 0x0F] = value; }

    /// True when that raises the key interrupt.
    bool set_key(char c, bool down);
};

}  // namespace atari800xl
