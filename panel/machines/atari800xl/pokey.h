// POKEY's keyboard side and its interrupts: the key code with its SHIFT and CONTROL bits, the
// key-down and SHIFT bits of SKSTAT, and the key interrupt. It has no sound, timers, paddles or
// serial port, but its serial output interrupts answer at once, as if every byte went out the
// moment it was written, so that a transfer to a drive that is not there ends in the OS's own
// time-out. Break never fires.
#pragma once

#include <array>

#include "base/types.h"

namespace atari800xl {

struct Pokey {
    // IRQEN and IRQST.
    static constexpr u8 kKeyIrq = 0x40;
    static constexpr u8 kSerialOutputNeeded = 0x10, kSerialOutputDone = 0x08;
    // KBCODE.
    static constexpr u8 kShift = 0x40, kControl = 0x80;
    // SKSTAT, where a clear bit is a key down.
    static constexpr u8 kKeyUp = 0x04, kShiftUp = 0x08;

    std::array<u8, 16> pokey_regs{};  ///< as written
    u8 kbcode = 0xFF;
    u8 skstat = 0xFF;
    /// The sources that have fired and wait, as set bits; IRQST shows them as clear ones. Only an
    /// enabled source can be here, and it stays until the program takes its bit out of IRQEN.
    u8 pending = 0;

    u8 irqen() const { return pokey_regs[0xE]; }
    /// The processor's IRQ input, held for as long as a source waits.
    bool irq_line() const { return pending != 0; }

    /// `noise` is what RANDOM gives at this moment. Reading the keyboard's registers shows the
    /// key's change to the program.
    u8 read(u16 address, u8 noise);
    void write(u16 address, u8 value);

    /// Presses or releases the key of `code`, with the SHIFT and CONTROL that its top bits name; a
    /// press fires the key interrupt.
    void set_key(u8 code, bool down);
    /// The same for the keys that type `c`. A character that the keyboard cannot type does nothing.
    void set_key_ascii(char c, bool down);
    void all_keys_up() { skstat = 0xFF; }
    /// Whether the program has read the key's last change: a press in KBCODE, a release in SKSTAT.
    bool key_seen() const { return !unseen_; }

private:
    bool unseen_ = false;
};

}  // namespace atari800xl
