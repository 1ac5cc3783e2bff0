// The ARM's barrel shifter.
#pragma once

#include "base/bits.h"

namespace arm2 {

/// In the order of the opcode's field.
enum class Shift { lsl, lsr, asr, ror };

struct Shifted {
    u32 value;
    bool carry;
};

/// By an amount from a register, 0 to 255. Zero changes nothing, not even the carry.
constexpr Shifted shift(Shift kind, Shifted in, u32 amount) {
    if (amount == 0) return in;
    if (kind == Shift::ror) {
        const u32 value = std::rotr(in.value, amount % 32);
        return {value, base::bit(value, 31)};
    }
    // From 33 on, nothing is left of the value that further steps could change.
    if (amount > 33) amount = 33;
    if (kind == Shift::lsl) {
        const u64 wide = u64{in.value} << amount;
        return {static_cast<u32>(wide), (wide >> 32 & 1) != 0};
    }
    const i64 wide = kind == Shift::asr ? i64{static_cast<i32>(in.value)} : i64{in.value};
    return {static_cast<u32>(wide >> amount), (wide >> (amount - 1) & 1) != 0};
}

/// By an amount from the opcode, 0 to 31. Only LSL needs a zero: LSR and ASR take it for 32, and
/// ROR for RRX, one step through the carry.
constexpr Shifted shift_by_constant(Shift kind, Shifted in, u32 amount) {
    if (amount != 0 || kind == Shift::lsl) return shift(kind, in, amount);
    if (kind != Shift::ror) return shift(kind, in, 32);
    return {u32{in.carry} << 31 | in.value >> 1, base::bit(in.value, 0)};
}

}  // namespace arm2
