// POKEY's keyboard side: the key code, the key-down bit and the key interrupt, for letters, digits,
// space and RETURN. It has no sound, timers, paddles or serial port.
#pragma once

#include <array>

#include "base/types.h"

namespace atari800xl {

struct Pokey {
    std::array<u8, 16> pokey_regs{};  ///< as written
    u8 kbcode = 0xFF;
    u8 skstat = 0xFF;

    u8 irqen() const { return pokey_regs[0xE]; }

    /// `noise` is what RANDOM gives at this moment.
    u8 read(u16 address, u8 noise) const;
    void write(u16 address, u8 value) { pokey_regs[address & 0x0F] = value; }

    /// True when that raises the key interrupt.
    bool set_key(char c, bool down);
};

}  // namespace atari800xl
