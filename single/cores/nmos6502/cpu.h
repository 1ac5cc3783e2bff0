// The NMOS 6502 of the Commodore 64 and the Apple IIe: the documented instructions, with decimal
// mode and the data sheet's cycle counts. Every other opcode jams it. The real chip's dummy reads
// and writes are not made, and the 6510's port belongs to the machine.
#pragma once

#include "base/mos6502/core.h"

namespace cpu6502 {
inline namespace nmos {

struct Cpu : mos6502::Core {
    /// Set by an undocumented opcode; only a reset clears it.
    bool jammed = false;

    /// Runs one instruction and returns its cycles. While jammed it returns 1 and counts nothing.
    int step() { return jammed ? 1 : kHandlers[fetch()](*this); }

    void reset() {
        jammed = false;
        Core::reset();
    }

    /// Nothing is latched: a request that cannot be taken now is lost.
    void irq() {
        if (!jammed && !flag(mos6502::kInterruptDisable)) interrupt(mos6502::kIrqVector);
    }

    void adc(u8 operand) { flag(mos6502::kDecimal) ? add_decimal(operand) : add_binary(operand); }
    void sbc(u8 operand) {
        flag(mos6502::kDecimal) ? subtract_decimal(operand) : subtract_binary(operand);
    }

private:
    static const mos6502::Handlers<Cpu> kHandlers;
};

}  // namespace nmos
}  // namespace cpu6502
