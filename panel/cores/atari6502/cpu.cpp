#include "panel/cores/atari6502/cpu.h"

#include "base/mos6502/execute.h"

namespace atari6502 {
namespace {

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

}  // namespace

constinit const Handlers<Cpu6502> Cpu6502::kHandlers = make_handlers<Cpu6502, decode>();

void Cpu6502::reset() {
    Core::reset();
    a = x = y = 0;
    jammed = false;
    cycles = instructions = 0;
}

void Cpu6502::adc(u8 operand) {
    if (!flag(kDecimal)) return add_binary(operand);
    // Here V is that of the binary sum in decimal mode too.
    const bool overflow = overflows(operand, a + operand + flag(kCarry));
    add_decimal(operand);
    set_flag(kOverflow, overflow);
}

void Cpu6502::sbc(u8 operand) {
    flag(kDecimal) ? subtract_decimal(operand) : subtract_binary(operand);
}

}  // namespace atari6502
