// The 8088's adder and shifter: results and flags from values, for T = u8 or u16.
#pragma once

#include <array>

#include "base/bits.h"
#include "panel/cores/i8088/cpu.h"

namespace i8088 {

// Both in the order of their encoding.
enum class Alu { add, or_, adc, sbb, and_, sub, xor_, cmp };
enum class Shift { rol, ror, rcl, rcr, shl, shr, sal, sar };

template <class T>
inline constexpr int kBits = 8 * sizeof(T);

inline constexpr u16 kResultFlags = sign | zero | parity;
inline constexpr u16 kArithmeticFlags = kResultFlags | carry | auxiliary | overflow;

template <class T>
constexpr bool top_bit(u32 value) {
    return value & base::kSignBit<T>;
}

constexpr void update(u16& flags, u16 affected, u32 values) {
    flags = static_cast<u16>((flags & ~affected) | values);
}

/// SF, ZF and PF of each byte result, looked up: working out the parity takes longer.
inline constexpr auto kByteFlags = [] {
    std::array<u8, 256> table{};
    for (u32 value = 0; value < table.size(); ++value) {
        table[value] = static_cast<u8>(top_bit<u8>(value) * sign | (value == 0) * zero |
                                       base::even_parity(static_cast<u8>(value)) * parity);
    }
    return table;
}();

/// SF, ZF and PF. Parity looks at the low byte only.
template <class T>
constexpr u32 result_flags(T result) {
    if constexpr (sizeof(T) == 1) return kByteFlags[result];
    return top_bit<T>(result) * sign | (result == 0) * zero |
           (kByteFlags[base::low_byte(result)] & parity);
}

template <class T>
constexpr void set_result_flags(u16& flags, T result) {
    update(flags, kResultFlags, result_flags(result));
}

/// `wide` is the sum or difference of `a` and `b` before it is cut to the operand's width.
template <class T>
constexpr T adder_result(u16& flags, T a, T b, u32 wide) {
    const u32 carries_in = a ^ b ^ wide;
    const bool carry_out = base::bit(wide, kBits<T>);
    const T result = static_cast<T>(wide);
    update(flags, kArithmeticFlags,
           result_flags(result) | carry_out * carry | (carries_in & auxiliary) |
               (top_bit<T>(carries_in) != carry_out) * overflow);
    return result;
}

template <class T>
constexpr T logic_result(u16& flags, T result, u16 also = 0) {
    update(flags, kArithmeticFlags, result_flags(result) | also);
    return result;
}

template <Alu op, class T>
constexpr T alu(u16& flags, T a, T b) {
    switch (op) {
    case Alu::add: return adder_result(flags, a, b, a + b);
    case Alu::adc: return adder_result(flags, a, b, a + b + (flags & carry));
    case Alu::sbb: return adder_result(flags, a, b, a - b - (flags & carry));
    case Alu::sub:
    case Alu::cmp: return adder_result(flags, a, b, a - b);
    case Alu::and_: return logic_result<T>(flags, a & b, auxiliary);
    case Alu::or_: return logic_result<T>(flags, a | b);
    case Alu::xor_: return logic_result<T>(flags, a ^ b);
    }
}

/// INC and DEC: an ADD or SUB of 1 that keeps CF.
template <Alu op, class T>
constexpr T count(u16& flags, T value) {
    const u16 kept = flags & carry;
    const T result = alu<op, T>(flags, value, 1);
    update(flags, carry, kept);
    return result;
}

constexpr bool shifts_right(Shift op) { return static_cast<int>(op) & 1; }

/// The bit that enters at the far end.
template <class T>
constexpr bool fill_bit(Shift op, T value, bool old_carry) {
    switch (op) {
    case Shift::rol:
    case Shift::sar: return top_bit<T>(value);
    case Shift::ror: return value & 1;
    case Shift::rcl:
    case Shift::rcr: return old_carry;
    default: return false;
    }
}

/// The count is not masked: that began with the 80186.
template <class T>
constexpr T shift(u16& flags, Shift op, T value, int places) {
    const T operand = value;
    bool out = flags & carry;
    for (int i = 0; i < places; ++i) {
        const bool fill = fill_bit(op, value, out);
        out = shifts_right(op) ? value & 1 : top_bit<T>(value);
        value = static_cast<T>(shifts_right(op) ? value >> 1 | fill * base::kSignBit<T>
                                                : value << 1 | fill);
    }
    base::set_bits(flags, carry, out);
    if (places == 1) base::set_bits(flags, overflow, top_bit<T>(operand ^ value));
    if (op >= Shift::shl) set_result_flags(flags, value);
    return value;
}

}  // namespace i8088
