// The 8088's jumps, calls, interrupts and processor control.
#pragma once

#include "panel/cores/i8088/instruction.h"
#include "panel/cores/i8088/transfers.h"

namespace i8088 {

inline constexpr u8 kBreakpointVector = 3;
inline constexpr u8 kOverflowVector = 4;

/// The low four bits of a Jcc opcode; an odd one is the opposite of its neighbour.
inline bool condition(const Instruction& i, int code) {
    const bool less = i.flag(sign) != i.flag(overflow);
    const bool holds[] = {
        i.flag(overflow),               // JO
        i.flag(carry),                  // JB
        i.flag(zero),                   // JZ
        i.flag(carry) || i.flag(zero),  // JBE
        i.flag(sign),                   // JS
        i.flag(parity),                 // JP
        less,                           // JL
        less || i.flag(zero),           // JLE
    };
    return holds[code >> 1] != (code & 1);
}

inline void jump_short_if(Instruction& i, bool taken) {
    const i8 distance = i.fetch<i8>();
    if (taken) i.cpu.ip += distance;
}

template <int code>
void jump_on_condition(Instruction& i) {
    jump_short_if(i, condition(i, code));
}

inline void loop(Instruction& i) { jump_short_if(i, --i.cpu.regs[cx] != 0); }
inline void loopz(Instruction& i) { jump_short_if(i, --i.cpu.regs[cx] != 0 && i.flag(zero)); }
inline void loopnz(Instruction& i) { jump_short_if(i, --i.cpu.regs[cx] != 0 && !i.flag(zero)); }
inline void jcxz(Instruction& i) { jump_short_if(i, i.cpu.regs[cx] == 0); }

inline void jump_to(Instruction& i, FarPointer target) {
    i.cpu.ip = target.offset;
    i.cpu.segs[cs] = target.segment;
}

inline void call_to(Instruction& i, u16 target) {
    i.push(i.cpu.ip);
    i.cpu.ip = target;
}

inline void call_to(Instruction& i, FarPointer target) {
    i.push(i.cpu.segs[cs]);
    i.push(i.cpu.ip);
    jump_to(i, target);
}

inline u16 fetch_near_target(Instruction& i) {
    const u16 distance = i.fetch<u16>();
    return i.cpu.ip + distance;
}

inline FarPointer fetch_far_target(Instruction& i) { return {i.fetch<u16>(), i.fetch<u16>()}; }
inline FarPointer pop_far_target(Instruction& i) { return {i.pop(), i.pop()}; }

inline void jump_short(Instruction& i) { jump_short_if(i, true); }
inline void jump_near(Instruction& i) { i.cpu.ip = fetch_near_target(i); }
inline void jump_far(Instruction& i) { jump_to(i, fetch_far_target(i)); }
inline void call_near(Instruction& i) { call_to(i, fetch_near_target(i)); }
inline void call_far(Instruction& i) { call_to(i, fetch_far_target(i)); }

/// The even RET opcodes also drop the caller's arguments.
inline u16 fetch_argument_size(Instruction& i) { return i.opcode & 1 ? 0 : i.fetch<u16>(); }

inline void return_near(Instruction& i) {
    const u16 arguments = fetch_argument_size(i);
    i.cpu.ip = i.pop();
    i.cpu.regs[sp] += arguments;
}

inline void return_far(Instruction& i) {
    const u16 arguments = fetch_argument_size(i);
    jump_to(i, pop_far_target(i));
    i.cpu.regs[sp] += arguments;
}

inline void int3(Instruction& i) { i.cpu.interrupt(kBreakpointVector); }
inline void int_imm(Instruction& i) { i.cpu.interrupt(i.fetch<u8>()); }

inline void into(Instruction& i) {
    if (i.flag(overflow)) i.cpu.interrupt(kOverflowVector);
}

inline void iret(Instruction& i) {
    jump_to(i, pop_far_target(i));
    popf(i);
}

/// CLC and STC, CLI and STI, CLD and STD: the odd opcode sets.
template <Flag which>
void write_flag(Instruction& i) {
    base::set_bits(i.cpu.flags, which, i.opcode & 1);
}

inline void cmc(Instruction& i) { i.cpu.flags ^= carry; }
inline void hlt(Instruction& i) { i.cpu.halted = true; }
inline void nop(Instruction&) {}

/// ESC, with no coprocessor listening.
inline void skip_rm(Instruction& i) { i.decode(); }

/// The 80186's shifts by an immediate count keep their length, and do nothing.
inline void skip_rm_imm(Instruction& i) {
    i.decode();
    i.fetch<u8>();
}

}  // namespace i8088
