// POKEY's keyboard side and its interrupts: the key code, the key-down bit and the key interrupt,
// for letters, digits, space and RETURN. It has no sound, timers, paddles or serial port, but its
// serial output interrupts answer at once, as if every byte went out the moment it was written, so
// that a transfer to a drive that is not there ends in the OS's own time-out. Break never fires.
#pragma once

#include <array>

#include "base/types.h"

namespace atari800xl {

struct Pokey {
    // IRQEN and IRQST.
    static constexpr u8 kKeyIrq = 0x40;
    static constexpr u8 kSerialOutputNeeded = 0x10, kSerialOutputDone = 0x08;

    std::array<u8, 16> pokey_regs{};  ///< as written
    u8 kbcode = 0xFF;
    u8 skstat = 0xFF;
    /// The sources that have fired and wait, as set bits; IRQST shows them as clear ones. Only an
    /// enabled source can be here, and it stays until the program takes its bit out of IRQEN.
    u8 pending = 0;

    u8 irqen() const { return pokey_regs[0xE]; }
    /// The processor's IRQ input, held for as long as a source waits.
    bool irq_line() const { return pending != 0; }

    /// `noise` is what RANDOM gives at this moment.
    u8 read(u16 address, u8 noise) const;
    void write(u16 address, u8 value);

    /// Presses or releases a key; a press fires the key interrupt.
    void set_key(char c, bool down);
};

}  // namespace atari800xl
