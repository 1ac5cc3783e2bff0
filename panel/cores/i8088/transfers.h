// The 8088's moves, stack operations, port accesses and string instructions.
#pragma once

#include <utility>

#include "panel/cores/i8088/alu.h"
#include "panel/cores/i8088/instruction.h"

namespace i8088 {

// Moves data between registers, memory, ports and the stack. The functions work on the
// `Instruction` under way and take its segment and repeat prefixes as already decoded. Those with
// a ModR/M operand call decode() first, because it steps IP past the displacement to any immediate
// that follows. Only POPF, SAHF and the comparing string operations change the flags. String
// instructions are layered: string() handles the repeat prefix, string_element() does one element,
// and advance() steps SI or DI.
template <class T>
void mov_rm_reg(Instruction& i) {
    const EA ea = i.decode();
    i.set(ea, i.reg<T>(ea.reg));
}

template <class T>
void mov_reg_rm(Instruction& i) {
    const EA ea = i.decode();
    i.set_reg(ea.reg, i.get<T>(ea));
}

template <class T>
void mov_rm_imm(Instruction& i) {
    const EA ea = i.decode();
    i.set(ea, i.fetch<T>());
}

template <class T>
void mov_reg_imm(Instruction& i) {
    i.set_reg(i.opcode & 7, i.fetch<T>());
}

template <class T>
void mov_acc_direct(Instruction& i) {
    i.set_reg(ax, i.load<T>(i.segment(), i.fetch<u16>()));
}

template <class T>
void mov_direct_acc(Instruction& i) {
    i.store(i.segment(), i.fetch<u16>(), i.reg<T>(ax));
}

inline void mov_rm_segment(Instruction& i) {
    const EA ea = i.decode();
    // The middle field has three bits but there are four segment registers, so the mask folds 4-7
    // onto 0-3 and keeps the index inside `segs`.
    i.set(ea, i.cpu.segs[ea.reg & 3]);
}

inline void mov_segment_rm(Instruction& i) {
    const EA ea = i.decode();
    i.cpu.segs[ea.reg & 3] = i.get<u16>(ea);
}

template <class T>
void xchg_rm_reg(Instruction& i) {
    const EA ea = i.decode();
    const T value = i.get<T>(ea);
    i.set(ea, i.reg<T>(ea.reg));
    i.set_reg(ea.reg, value);
}

// With opcode $90 this swaps AX with itself, which is NOP.
inline void xchg_acc_reg(Instruction& i) { std::swap(i.cpu.regs[ax], i.cpu.regs[i.opcode & 7]); }

inline void lea(Instruction& i) {
    const EA ea = i.decode();
    i.cpu.regs[ea.reg] = ea.offset;
}

/// LES and LDS.
template <Segment segment>
void load_pointer(Instruction& i) {
    const EA ea = i.decode();
    const FarPointer pointer = i.load_pointer(ea.address);
    i.cpu.regs[ea.reg] = pointer.offset;
    i.cpu.segs[segment] = pointer.segment;
}

inline void xlat(Instruction& i) {
    // The sum is cut to 16 bits and so wraps within the segment: BX $FFF0 with AL $20 reads offset
    // $0010. Only AL is replaced.
    i.set_reg(ax, i.load<u8>(i.segment(), i.cpu.regs[bx] + i.reg<u8>(ax)));
}

/// PUSH SP stores the value from before the push, as the 80286 does.
inline void push_reg(Instruction& i) { i.push(i.cpu.regs[i.opcode & 7]); }
// pop() adds 2 to SP before the assignment, so POP SP ends with the value from the stack.
inline void pop_reg(Instruction& i) { i.cpu.regs[i.opcode & 7] = i.pop(); }
// The segment's number is in bits 3 and 4 of the opcode: $1E >> 3 is 3, DS.
inline void push_segment(Instruction& i) { i.push(i.cpu.segs[i.opcode >> 3]); }
inline void pop_segment(Instruction& i) { i.cpu.segs[i.opcode >> 3] = i.pop(); }

inline void pop_rm(Instruction& i) {
    const EA ea = i.decode();
    i.set(ea, i.pop());
}

inline constexpr u16 kLowFlags = kResultFlags | auxiliary | carry;
inline constexpr u16 kAllFlags = kArithmeticFlags | trap | interrupt_enable | direction;

inline void pushf(Instruction& i) { i.push(i.cpu.flags); }
inline void popf(Instruction& i) { i.cpu.flags = (i.pop() & kAllFlags) | kFixedFlags; }
inline void sahf(Instruction& i) { update(i.cpu.flags, kLowFlags, i.reg<u8>(kAh) & kLowFlags); }
inline void lahf(Instruction& i) {
    i.set_reg(kAh, base::low_byte((i.cpu.flags & kLowFlags) | kFixedFlags));
}

// Opcode bit 3 picks DX ($EC); without it ($E4) a byte follows, which reaches only ports 0 to 255.
inline u16 port_operand(Instruction& i) { return i.opcode & 8 ? i.cpu.regs[dx] : i.fetch<u8>(); }

template <class T>
void input(Instruction& i) {
    const u16 port = port_operand(i);
    i.set_reg(ax, i.cpu.in(port));
    if (sizeof(T) == 2) i.set_reg(kAh, i.cpu.in(port + 1));
}

template <class T>
void output(Instruction& i) {
    const u16 port = port_operand(i);
    i.cpu.out(port, i.reg<u8>(ax));
    if (sizeof(T) == 2) i.cpu.out(port + 1, i.reg<u8>(kAh));
}

enum class StringOp { movs, cmps, stos, lods, scas };

/// The offset in SI or DI, which then moves on by one element.
template <class T>
u16 advance(Instruction& i, Register index) {
    constexpr int kSize = sizeof(T);
    u16& offset = i.cpu.regs[index];
    return std::exchange(offset, offset + (i.flag(direction) ? -kSize : kSize));
}

template <StringOp op, class T>
void string_element(Instruction& i) {
    using enum StringOp;
    // STOS and SCAS never evaluate the load, so SI stays put. A segment prefix applies to this
    // side only; the DI side is fixed to ES.
    const T source =
        op == stos || op == scas ? i.reg<T>(ax) : i.load<T>(i.segment(), advance<T>(i, si));
    switch (op) {
    case movs:
    case stos: i.store(es, advance<T>(i, di), source); break;
    case cmps:
    case scas: alu<Alu::cmp>(i.cpu.flags, source, i.load<T>(es, advance<T>(i, di))); break;
    case lods: i.set_reg(ax, source); break;
    }
}

template <StringOp op, class T>
void string(Instruction& i) {
    if (i.repeat == Repeat::once) return string_element<op, T>(i);
    constexpr bool kCompares = op == StringOp::cmps || op == StringOp::scas;
    while (i.cpu.regs[cx] != 0) {
        string_element<op, T>(i);
        --i.cpu.regs[cx];
        ++i.cpu.repetitions;
        // Tested after the count, so the element that ends the loop is included: REPE CMPSB with
        // CX = 5 and a difference in the third byte stops with CX = 2 and SI and DI three bytes
        // on. If CX starts at 0, nothing moves and the flags keep their values.
        if (kCompares && i.flag(zero) != (i.repeat == Repeat::while_equal)) break;
    }
}

}  // namespace i8088
