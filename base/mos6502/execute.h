// The operations, and their joining to the addressing modes. Each opcode is decoded at compile time
// and gets code of its own, in which every switch below has folded away: either a case of one jump
// table inlined into the core's `step`, or a handler function in a table.
//
// `Cpu` is a Core with its own `adc` and `sbc`, and with a `jammed` flag if it can jam.
#pragma once

#include <utility>

#include "base/mos6502/instruction.h"

namespace mos6502 {

template <Op op, class Cpu>
[[gnu::always_inline]] inline void use_operand(Cpu& cpu, u8 operand) {
    switch (op) {
    case Op::ora: cpu.a = cpu.nz(cpu.a | operand); break;
    case Op::and_: cpu.a = cpu.nz(cpu.a & operand); break;
    case Op::eor: cpu.a = cpu.nz(cpu.a ^ operand); break;
    case Op::adc: cpu.adc(operand); break;
    case Op::sbc: cpu.sbc(operand); break;
    case Op::lda: cpu.a = cpu.nz(operand); break;
    case Op::ldx: cpu.x = cpu.nz(operand); break;
    case Op::ldy: cpu.y = cpu.nz(operand); break;
    case Op::cmp: cpu.cmp(cpu.a, operand); break;
    case Op::cpx: cpu.cmp(cpu.x, operand); break;
    case Op::cpy: cpu.cmp(cpu.y, operand); break;
    case Op::bit: cpu.bit(operand); break;
    default: break;
    }
}

template <Op op>
[[gnu::always_inline]] inline u8 stored_register(const Core& cpu) {
    return op == Op::sta ? cpu.a : op == Op::stx ? cpu.x : cpu.y;
}

template <Op op>
[[gnu::always_inline]] inline u8 modify(Core& cpu, u8 value) {
    switch (op) {
    case Op::asl: return cpu.shift_left(value, false);
    case Op::rol: return cpu.shift_left(value, cpu.flag(kCarry));
    case Op::lsr: return cpu.shift_right(value, false);
    case Op::ror: return cpu.shift_right(value, cpu.flag(kCarry));
    case Op::dec: return cpu.nz(value - 1);
    case Op::inc: return cpu.nz(value + 1);
    default: return value;
    }
}

template <Op op>
[[gnu::always_inline]] inline bool branch_taken(const Core& cpu) {
    switch (op) {
    case Op::bpl: return !cpu.flag(kNegative);
    case Op::bmi: return cpu.flag(kNegative);
    case Op::bvc: return !cpu.flag(kOverflow);
    case Op::bvs: return cpu.flag(kOverflow);
    case Op::bcc: return !cpu.flag(kCarry);
    case Op::bcs: return cpu.flag(kCarry);
    case Op::bne: return !cpu.flag(kZero);
    case Op::beq: return cpu.flag(kZero);
    default: return false;
    }
}

template <Op op>
[[gnu::always_inline]] inline void run_implied(Core& cpu) {
    switch (op) {
    case Op::brk:
        ++cpu.pc;  // the padding byte
        cpu.enter_handler(kIrqVector, cpu.p | kBreak | kUnused);
        break;
    case Op::rti:
        cpu.pop_status();
        cpu.pc = cpu.pop16();
        break;
    case Op::rts: cpu.pc = cpu.pop16() + 1; break;
    case Op::php: cpu.push(cpu.p | kBreak | kUnused); break;
    case Op::plp: cpu.pop_status(); break;
    case Op::pha: cpu.push(cpu.a); break;
    case Op::pla: cpu.a = cpu.nz(cpu.pop()); break;
    case Op::clc: cpu.set_flag(kCarry, false); break;
    case Op::sec: cpu.set_flag(kCarry, true); break;
    case Op::cli: cpu.set_flag(kInterruptDisable, false); break;
    case Op::sei: cpu.set_flag(kInterruptDisable, true); break;
    case Op::clv: cpu.set_flag(kOverflow, false); break;
    case Op::cld: cpu.set_flag(kDecimal, false); break;
    case Op::sed: cpu.set_flag(kDecimal, true); break;
    case Op::tax: cpu.x = cpu.nz(cpu.a); break;
    case Op::tay: cpu.y = cpu.nz(cpu.a); break;
    case Op::tsx: cpu.x = cpu.nz(cpu.sp); break;
    case Op::txa: cpu.a = cpu.nz(cpu.x); break;
    case Op::tya: cpu.a = cpu.nz(cpu.y); break;
    case Op::txs: cpu.sp = cpu.x; break;
    case Op::inx: cpu.x = cpu.nz(cpu.x + 1); break;
    case Op::iny: cpu.y = cpu.nz(cpu.y + 1); break;
    case Op::dex: cpu.x = cpu.nz(cpu.x - 1); break;
    case Op::dey: cpu.y = cpu.nz(cpu.y - 1); break;
    default: break;
    }
}

/// All of an instruction after its opcode fetch, whose operand starts at `at`. Counts its cycles
/// and returns them.
template <class Cpu, Instruction instruction>
[[gnu::always_inline]] inline int execute(Cpu& cpu, u16 at) {
    constexpr Op op = instruction.op;
    constexpr Kind kind = kind_of(op);

    bool crossed = false;
    [[maybe_unused]] const u16 address = cpu.addr(instruction.mode, at, crossed);
    [[maybe_unused]] const bool penalty = instruction.page_penalty && crossed;
    int cycles = instruction.cycles;

    if constexpr (kind == Kind::read) {
        use_operand<op>(cpu, cpu.read(address));
        cycles += penalty;
    } else if constexpr (kind == Kind::store) {
        if (instruction.dummy_read) cpu.read(address);
        cpu.write(address, stored_register<op>(cpu));
    } else if constexpr (kind == Kind::modify && instruction.mode == Mode::accumulator) {
        cpu.a = modify<op>(cpu, cpu.a);
    } else if constexpr (kind == Kind::modify) {
        const u8 result = modify<op>(cpu, cpu.read(address));
        if (instruction.mode != Mode::immediate) cpu.write(address, result);
    } else if constexpr (kind == Kind::branch) {
        if (branch_taken<op>(cpu)) {
            cpu.pc = address;
            cycles += 1 + penalty;
        }
    } else if constexpr (kind == Kind::jump) {
        if (op == Op::jsr) cpu.push16(at - 1);
        cpu.pc = address;
    } else if constexpr (kind == Kind::implied) {
        run_implied<op>(cpu);
    } else {
        cpu.jammed = true;
    }
    cpu.cycles += cycles;
    return cycles;
}

/// Tests the opcode against each of the 256 in turn, and the compiler makes the tests one jump.
template <class Cpu, Instruction (&decode)(u8), int... opcode>
[[gnu::always_inline]] inline int dispatch(Cpu& cpu, std::integer_sequence<int, opcode...>) {
    u16 at = cpu.pc;
    const u8 fetched = cpu.fetch(at);
    int cycles = 0;
    ((fetched == opcode && (cycles = execute<Cpu, decode(opcode)>(cpu, at), true)) || ...);
    return cycles;
}

/// Runs the instruction at PC, with each instruction inlined where the jump table leads, so that
/// it costs no call of its own. For the cores that are stepped hardest: a `step` that inlines this
/// carries all 256 instructions to wherever it is called.
template <class Cpu, Instruction (&decode)(u8)>
[[gnu::always_inline]] inline int dispatch(Cpu& cpu) {
    return dispatch<Cpu, decode>(cpu, std::make_integer_sequence<int, 256>{});
}

/// An instruction as a function of its own, for a table of handlers.
template <class Cpu, Instruction instruction>
[[gnu::flatten]] int handle(Cpu& cpu) {
    return execute<Cpu, instruction>(cpu, cpu.pc);
}

/// The handlers of a core whose opcodes mean what `decode(opcode)` says.
template <class Cpu, Instruction (&decode)(u8)>
consteval Handlers<Cpu> make_handlers() {
    return []<int... opcode>(std::integer_sequence<int, opcode...>) {
        return Handlers<Cpu>{handle<Cpu, decode(opcode)>...};
    }
    (std::make_integer_sequence<int, 256>{});
}

}  // namespace mos6502
