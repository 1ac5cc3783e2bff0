// The Atari 800XL's 6502: the documented instructions with decimal mode, and both interrupts.
// Indexed reads pay nothing for crossing a page. Opcodes that end in binary 11 jam it; the other
// undocumented ones do what their bit fields spell, which is not what the real chip does.
#pragma once

#include "base/mos6502/core.h"

namespace atari6502 {

struct Cpu6502 : mos6502::Core {
    /// Only a reset ends a jam; an interrupt does not.
    bool jammed = false;
    /// Opcodes fetched since the reset.
    u64 instructions = 0;

    /// Clears the registers and the counters, and starts at the reset vector.
    void reset();

    /// Runs one instruction and returns its cycles. While jammed it only burns two.
    int step() {
        if (jammed) {
            cycles += kJammedCycles;
            return kJammedCycles;
        }
        ++instructions;
        return kHandlers[fetch()](*this);
    }

    void irq() {
        if (!flag(mos6502::kInterruptDisable)) interrupt(mos6502::kIrqVector);
    }
    void nmi() { interrupt(mos6502::kNmiVector); }

    void adc(u8 operand);
    void sbc(u8 operand);

private:
    static constexpr int kJammedCycles = 2;
    static const mos6502::Handlers<Cpu6502> kHandlers;
};

}  // namespace atari6502
