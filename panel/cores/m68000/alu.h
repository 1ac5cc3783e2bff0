// The 68000's adder and shifter, and the condition codes that they leave.
#pragma once

#include "panel/cores/m68000/operands.h"

namespace m68000 {

inline constexpr u16 kNzvc = negative | zero | overflow | carry;

template <class T>
inline constexpr int kBits = 8 * sizeof(T);

template <class T>
constexpr bool sign_of(T value) {
    return value & base::kSignBit<T>;
}

template <class T>
constexpr u16 nz_of(T value) {
    return sign_of(value) * negative | (value == 0) * zero;
}

template <class T>
inline void Cpu68000::set_nz(T value) {
    set_flags(negative | zero, nz_of(value));
}

/// The flags of a move or a logical operation. Hands the value on.
template <class T>
inline T tested(Cpu68000& cpu, T value) {
    cpu.set_flags(kNzvc, nz_of(value));  // V and C cleared
    return value;
}

/// `a` + `b`, or `a` - `b`, into `result`. Returns the carry or the borrow, as the host's own adder
/// has it.
template <class T>
constexpr bool add_or_subtract(T a, T b, bool subtract, T& result) {
    return subtract ? __builtin_sub_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result);
}

template <class T>
inline T Cpu68000::do_add(T lhs, T rhs, bool subtract, bool carry_in, bool store_x) {
    T result;
    bool carried = add_or_subtract(lhs, rhs, subtract, result);
    // At most one of the two steps can carry.
    if (carry_in) carried |= add_or_subtract(result, T{1}, subtract, result);
    const bool overflowed = sign_of<T>((lhs ^ result) & (rhs ^ (subtract ? lhs : result)));
    set_flags(store_x ? u16{condition_codes} : kNzvc,
              nz_of(result) | overflowed * overflow | carried * (carry | extend));
    return result;
}

/// Rotates the low `width` bits of `ring`, by less than `width`.
constexpr u64 rotate_ring(u64 ring, int width, bool left, int count) {
    const int up = left ? count : width - count;
    return (ring << up | ring >> (width - up)) & ((1ull << width) - 1);
}

// Counts go up to 63, which a 64-bit word takes in one step.
template <class T>
inline T Cpu68000::shift_op(Shift kind, bool left, T value, int count) {
    constexpr int kWidth = kBits<T>;
    const i64 signed_value = static_cast<i32>(sign_extend(value));
    T result = value;
    bool carried = false, overflowed = false;

    if (kind == Shift::rotate_through_x) {
        const u64 ring = rotate_ring(u64{flag(extend)} << kWidth | value, kWidth + 1, left,
                                     count % (kWidth + 1));
        result = static_cast<T>(ring);
        carried = ring >> kWidth;
    } else if (count == 0) {
        return tested(*this, value);
    } else if (kind == Shift::rotate) {
        result = left ? std::rotl(value, count) : std::rotr(value, count);
        carried = left ? result & 1 : sign_of(result);
    } else if (left) {
        result = static_cast<T>(u64{value} << count);
        carried = u64{value} << count >> kWidth & 1;
        // The sign changed on the way exactly if shifting back does not restore the value.
        overflowed = kind == Shift::arithmetic &&
                     i64{static_cast<i32>(sign_extend(result))} >> count != signed_value;
    } else {
        const i64 last_step = (kind == Shift::arithmetic ? signed_value : value) >> (count - 1);
        result = static_cast<T>(last_step >> 1);
        carried = last_step & 1;
    }
    set_flags(kind == Shift::rotate ? kNzvc : u16{condition_codes},
              nz_of(result) | overflowed * overflow | carried * (carry | extend));
    return result;
}

/// For each value of NZVC, a bit for each of the sixteen conditions that holds.
inline constexpr auto kConditions = [] {
    std::array<u16, 16> table{};
    for (u32 flags = 0; flags < table.size(); ++flags) {
        const bool n = flags & negative, z = flags & zero, v = flags & overflow, c = flags & carry;
        // T, HI, CC, NE, VC, PL, GE and GT; each is followed by its opposite.
        for (int code = 0;
             const bool met : {true, !c && !z, !c, !z, !v, !n, n == v, n == v && !z}) {
            table[flags] |= 1 << (code + !met);
            code += 2;
        }
    }
    return table;
}();

inline bool holds(const Cpu68000& cpu, int condition) {
    return base::bit(kConditions[cpu.sr & kNzvc], condition);
}

}  // namespace m68000
