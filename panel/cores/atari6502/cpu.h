// The Atari 800XL's 6502: the documented instructions with decimal mode, and both interrupts.
// Indexed reads pay nothing for crossing a page. Opcodes that end in binary 11 jam it; the other
// undocumented ones do what their bit fields spell, which is not what the real chip does.
#pragma once

#include "base/mos6502/execute.h"

namespace atari6502 {
namespace decoding {
using namespace mos6502;

/// Group 2 has a mode in every column, even in the two that the data sheet leaves empty.
constexpr Mode mode_of(Fields fields) {
    if (fields.cc == 2 && fields.bbb == 4) return Mode::relative;
    if (fields.cc == 2 && fields.bbb == 6) return Mode::absolute_y;
    return group_mode(fields);
}

constexpr int cycles_of(Fields fields, Op op, Mode mode) {
    // Group 0 charges even its stores as reads.
    if (fields.cc == 0 || op == Op::ldx) return read_cycles(mode);
    const bool undocumented =
        mode == Mode::immediate || mode == Mode::relative || mode == Mode::absolute_y;
    return fields.cc == 2 && undocumented ? 7 : standard_cycles(op, mode);
}

constexpr Instruction decode(u8 opcode) {
    if (const auto single = single_opcode(opcode)) return single->with_page_penalty();
    const Fields fields(opcode);
    if (fields.cc == 3) return {Op::jam};

    const Op op = fields.op();
    const Mode mode = mode_of(fields);
    // An immediate operand is nowhere to store to.
    const bool idle = kind_of(op) == Kind::store && mode == Mode::immediate;
    return {.op = idle ? Op::skip : op, .mode = mode, .cycles = cycles_of(fields, op, mode)};
}

}  // namespace decoding

struct Cpu6502 : mos6502::Core {
    /// Only a reset ends a jam; an interrupt does not.
    bool jammed = false;
    /// Opcodes fetched since the reset.
    u64 instructions = 0;

    /// Clears the registers and the counters, and starts at the reset vector.
    void reset();

    /// Runs one instruction and returns its cycles. While jammed it only burns two.
    [[gnu::always_inline]] int step() {
        if (jammed) [[unlikely]] {
            cycles += kJammedCycles;
            return kJammedCycles;
        }
        ++instructions;
        return mos6502::dispatch<Cpu6502, decoding::decode>(*this);
    }

    void irq() {
        if (!flag(mos6502::kInterruptDisable)) interrupt(mos6502::kIrqVector);
    }
    void nmi() { interrupt(mos6502::kNmiVector); }

    [[gnu::always_inline]] void adc(u8 operand) {
        if (!flag(mos6502::kDecimal)) [[likely]]
            return add_binary(operand);
        // Here V is that of the binary sum in decimal mode too.
        const bool overflow = overflows(operand, a + operand + flag(mos6502::kCarry));
        add_decimal(operand);
        set_flag(mos6502::kOverflow, overflow);
    }
    [[gnu::always_inline]] void sbc(u8 operand) {
        if (flag(mos6502::kDecimal)) [[unlikely]]
            return subtract_decimal(operand);
        subtract_binary(operand);
    }

private:
    static constexpr int kJammedCycles = 2;
};

}  // namespace atari6502
