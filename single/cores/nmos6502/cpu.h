// The NMOS 6502 of the Commodore 64 and the Apple IIe: the documented instructions, with decimal
// mode and the data sheet's cycle counts. Every other opcode jams it. The real chip's dummy reads
// and writes are not made, and the 6510's port belongs to the machine.
//
// In decimal mode ADC and SBC take N and Z from the decimal result. The chip's ADC takes Z from
// the binary sum and N from the sum before its high digit is corrected, and its SBC takes both
// from the binary difference, so the two flags can differ: $99 + $01 sets Z here, not there.
#pragma once

#include "base/mos6502/execute.h"

namespace cpu6502 {
inline namespace nmos {
namespace decoding {
using namespace mos6502;

/// Whether the data sheet lists this member of a group.
constexpr bool documented(Op op, Mode mode) {
    const bool unindexed = mode == Mode::zero_page || mode == Mode::absolute;
    if (mode == Mode::implied) return false;
    switch (op) {
    case Op::skip: return false;
    case Op::bit: return unindexed;
    case Op::cpx:
    case Op::cpy: return unindexed || mode == Mode::immediate;
    case Op::stx:
    case Op::sty: return unindexed || mode == Mode::zero_page_x || mode == Mode::zero_page_y;
    default: return kind_of(op) == Kind::read || mode != Mode::immediate;
    }
}

constexpr Instruction decode(u8 opcode) {
    if (const auto single = single_opcode(opcode)) return single->with_page_penalty();
    const Fields fields(opcode);
    if (fields.cc == 3) return {Op::jam};

    const Op op = fields.op();
    const Mode mode = group_mode(fields);
    if (!documented(op, mode)) return {Op::jam};
    return Instruction{op, mode, standard_cycles(op, mode)}.with_page_penalty();
}

}  // namespace decoding

struct Cpu : mos6502::Core {
    /// Set by an undocumented opcode; only a reset clears it.
    bool jammed = false;

    /// Runs one instruction and returns its cycles. While jammed it returns 1 and counts nothing.
    [[gnu::always_inline]] int step() {
        if (jammed) [[unlikely]]
            return 1;
        return mos6502::dispatch<Cpu, decoding::decode>(*this);
    }

    void reset() {
        jammed = false;
        Core::reset();
    }

    /// Nothing is latched: a request that cannot be taken now is lost.
    void irq() {
        if (!jammed && !flag(mos6502::kInterruptDisable)) interrupt(mos6502::kIrqVector);
    }

    [[gnu::always_inline]] void adc(u8 operand) {
        if (flag(mos6502::kDecimal)) [[unlikely]]
            return add_decimal(operand);
        add_binary(operand);
    }
    [[gnu::always_inline]] void sbc(u8 operand) {
        if (flag(mos6502::kDecimal)) [[unlikely]]
            return subtract_decimal(operand);
        subtract_binary(operand);
    }
};

}  // namespace nmos
}  // namespace cpu6502
