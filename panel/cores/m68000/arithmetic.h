// The 68000's arithmetic, logical, shift and bit instructions.
#pragma once

#include "panel/cores/m68000/alu.h"

namespace m68000 {

// Computes on data and address registers and memory, setting the condition codes on the way. The
// two-operand forms differ only in where they find target and value; they meet in apply(), which
// uses the CPU's one adder for sums and comparisons and combine() with tested() for logic.
// One-operand forms hand modify() a function that sets the flags and returns the new value.
// Operands must be resolved in the order of their extension words, and once only, since resolving
// one can step an address register.
enum class Alu { add, sub, cmp, and_, or_, eor };

template <Alu alu, class T>
constexpr T combine(T lhs, T rhs) {
    return alu == Alu::and_ ? lhs & rhs : alu == Alu::or_ ? lhs | rhs : lhs ^ rhs;
}

/// `target` = `target` op `value`, with the operation's flags.
template <Alu alu, class T>
inline int apply(Cpu68000& cpu, const Cpu68000::EA& target, T value) {
    const T old = cpu.ea_read<T>(target);
    if constexpr (alu == Alu::cmp) {
        // A comparison is a subtraction whose result is dropped; the last argument leaves X alone.
        cpu.do_add(old, value, true, false, false);
    } else if constexpr (alu == Alu::add || alu == Alu::sub) {
        cpu.ea_write(target, cpu.do_add(old, value, alu == Alu::sub, false, true));
    } else {
        cpu.ea_write(target, tested(cpu, combine<alu>(old, value)));
    }
    return 8;
}

template <Alu alu, class T>
int to_register(Cpu68000& cpu, Opcode op) {
    return apply<alu>(cpu, cpu.ea<T>(data_direct, op.upper_reg()), source<T>(cpu, op));
}

template <Alu alu, class T>
int from_register(Cpu68000& cpu, Opcode op) {
    // The explicit T cuts the data register to its low byte or word.
    return apply<alu, T>(cpu, operand<T>(cpu, op), cpu.d[op.upper_reg()]);
}

template <Alu alu, class T>
int from_immediate(Cpu68000& cpu, Opcode op) {
    // The immediate stands before the operand's extension words. A separate statement fixes that
    // order, which function arguments would not.
    const T value = immediate<T>(cpu);
    return apply<alu>(cpu, operand<T>(cpu, op), value);
}

template <Alu alu, class T>
int from_quick(Cpu68000& cpu, Opcode op) {
    return apply<alu, T>(cpu, operand<T>(cpu, op), op.quick());
}

/// An address register takes part whole, and only CMPA touches the flags.
template <Alu alu>
inline int apply_to_address(Cpu68000& cpu, int reg, u32 value) {
    if (alu == Alu::cmp) return apply<Alu::cmp>(cpu, cpu.ea<u32>(address_direct, reg), value);
    cpu.a[reg] += alu == Alu::add ? value : -value;
    return 8;
}

template <Alu alu, class T>
int to_address(Cpu68000& cpu, Opcode op) {
    // A word is widened with its sign before it meets the 32-bit register: $FFFF counts as -1.
    return apply_to_address<alu>(cpu, op.upper_reg(), sign_extend(source<T>(cpu, op)));
}

template <Alu alu>
int quick_to_address(Cpu68000& cpu, Opcode op) {
    return apply_to_address<alu>(cpu, op.reg(), op.quick());
}

/// Z is only ever cleared, so that at the end of a chain it speaks for the whole number.
template <Alu alu, class T>
inline T with_extend(Cpu68000& cpu, T lhs, T rhs) {
    const u16 before = cpu.sr;
    const T result = cpu.do_add(lhs, rhs, alu == Alu::sub, cpu.flag(extend), true);
    // do_add() has just set Z for this part alone. If the low long came out nonzero and the high
    // long is 0, the AND clears Z again. Z must therefore be set before a chain starts.
    cpu.set_flags(zero, cpu.sr & before);
    return result;
}

template <Alu alu, class T>
int extended(Cpu68000& cpu, Opcode op) {
    u32& target = cpu.d[op.upper_reg()];
    set_low(target, with_extend<alu, T>(cpu, target, cpu.d[op.reg()]));
    return 8;
}

/// Read, change, write back.
template <class T, class Change>
inline int modify(Cpu68000& cpu, Opcode op, Change change) {
    // Resolved once for both accesses, so (An)+ and -(An) move a single time and the result goes
    // back where the value came from.
    const Cpu68000::EA target = operand<T>(cpu, op);
    cpu.ea_write<T>(target, change(cpu.ea_read<T>(target)));
    return 8;
}

template <class T>
int neg(Cpu68000& cpu, Opcode op) {
    // Subtracting from 0 borrows for any value but 0, which sets C and X. A byte of $80 stays $80
    // and sets V.
    return modify<T>(cpu, op, [&](T value) { return cpu.do_add<T>(0, value, true, false, true); });
}

template <class T>
int negx(Cpu68000& cpu, Opcode op) {
    return modify<T>(cpu, op, [&](T value) { return with_extend<Alu::sub, T>(cpu, 0, value); });
}

template <class T>
int invert(Cpu68000& cpu, Opcode op) {
    // `~` widens a byte to int; the explicit T cuts it back, so that inverting $FF gives 0 and
    // sets Z.
    return modify<T>(cpu, op, [&](T value) { return tested<T>(cpu, ~value); });
}

template <class T>
int tst(Cpu68000& cpu, Opcode op) {
    tested(cpu, source<T>(cpu, op));
    return 8;
}

inline int tas(Cpu68000& cpu, Opcode op) {
    // The flags describe the byte as it was: 0 sets Z although $80 is written.
    return modify<u8>(cpu, op, [&](u8 value) { return tested(cpu, value) | 0x80; });
}

/// MULU for u16, MULS for i16.
template <class Word>
int multiply(Cpu68000& cpu, Opcode op) {
    // Word decides how both factors widen: $FFFF times 2 is $1FFFE for MULU and $FFFFFFFE for
    // MULS.
    const i64 factor = static_cast<Word>(source<u16>(cpu, op));
    u32& target = cpu.d[op.upper_reg()];
    target = tested<u32>(cpu, factor * static_cast<Word>(target));
    return 40;
}

/// DIVU or DIVS. Working in 64 bits makes $80000000 / -1 an overflow like any other.
template <class Long, class Word>
int divide(Cpu68000& cpu, Opcode op) {
    const i64 divisor = static_cast<Word>(source<u16>(cpu, op));
    if (divisor == 0) {
        cpu.exception(vectors::kZeroDivide);
        return 8;
    }
    u32& target = cpu.d[op.upper_reg()];
    const i64 dividend = static_cast<Long>(target);
    if (const i64 quotient = dividend / divisor; std::in_range<Word>(quotient)) {
        // Remainder above, quotient below, with the flags from the quotient. The remainder takes
        // the dividend's sign: -7 / 2 gives -3 and -1, stored as $FFFFFFFD.
        target = static_cast<u32>(dividend % divisor) << 16 | tested<u16>(cpu, quotient);
    } else {
        // A quotient too wide for Word, such as $10000 / 1 in DIVU, leaves the register, N and Z
        // as they were.
        cpu.set_flags(overflow | carry, overflow);
    }
    return 40;
}

inline constexpr int kShiftsLeft = 8;  // opcode bits
inline constexpr int kCountInRegister = 5;

template <Shift kind, class T>
int shift_register(Cpu68000& cpu, Opcode op) {
    // A count from a register can be 0 and is taken modulo 64, the most that shift_op() can do in
    // one step: 65 shifts by 1.
    const int count =
        base::bit(op.word, kCountInRegister) ? cpu.d[op.upper_reg()] % 64 : op.quick();
    u32& target = cpu.d[op.reg()];
    set_low(target, cpu.shift_op<T>(kind, base::bit(op.word, kShiftsLeft), target, count));
    return 8;
}

inline int shift_memory(Cpu68000& cpu, Opcode op) {
    return modify<u16>(cpu, op, [&](u16 value) {
        // In the memory form the upper register field holds the kind of shift, in the order of
        // `Shift`.
        return cpu.shift_op(Shift{op.upper_reg()}, base::bit(op.word, kShiftsLeft), value, 1);
    });
}

template <class T>
inline int change_bit(Cpu68000& cpu, Opcode op, u32 number) {
    enum { btst, bchg, bclr, bset };
    const Cpu68000::EA target = operand<T>(cpu, op);
    const T value = cpu.ea_read<T>(target);
    // The number wraps at the operand's width: 33 means bit 1 of a register, and 9 means bit 1 of
    // a byte.
    const T mask = T{1} << number % kBits<T>;
    // Z reports the bit from before the change; the other flags stay.
    cpu.set_flags(zero, !(value & mask) * zero);
    switch (base::bits(op.word, 6, 2)) {
    case btst: break;
    case bchg: cpu.ea_write<T>(target, value ^ mask); break;
    case bclr: cpu.ea_write<T>(target, value & ~mask); break;
    case bset: cpu.ea_write<T>(target, value | mask); break;
    }
    return 8;
}

/// A register has 32 bits to choose from, a place in memory 8.
inline int bit_operation(Cpu68000& cpu, Opcode op, u32 number) {
    return op.mode() <= address_direct ? change_bit<u32>(cpu, op, number)
                                       : change_bit<u8>(cpu, op, number);
}

// The word with the bit number is fetched before change_bit() resolves the operand, whose
// extension words follow it.
inline int static_bit(Cpu68000& cpu, Opcode op) { return bit_operation(cpu, op, cpu.fetch16()); }

inline int dynamic_bit(Cpu68000& cpu, Opcode op) {
    return bit_operation(cpu, op, cpu.d[op.upper_reg()]);
}

}  // namespace m68000
