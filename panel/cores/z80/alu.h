// The Z80's arithmetic and what it does to the flags.
#pragma once

#include <array>

#include "base/z80_flags.h"
#include "panel/cores/z80/cpu.h"

namespace z80 {

using namespace z80_flags;

/// Bits 3 and 5 have no meaning: they copy those of whatever last crossed the internal bus.
inline constexpr u8 kCopies = 0x28;
/// What the instructions inherited from the 8080's rotates and DAD leave alone.
inline constexpr u8 kSignZeroParity = kSign | kZero | kParity;

constexpr u8 flag_if(bool condition, u8 flag) { return condition ? flag : 0; }

/// S, Z and the copies.
constexpr u8 result_flags(u8 result) {
    return (result & (kSign | kCopies)) | flag_if(result == 0, kZero);
}

/// `result_flags` and parity, by result.
inline constexpr auto kLogicFlags = [] {
    std::array<u8, 256> flags{};
    for (int i = 0; i < 256; ++i)
        flags[i] = result_flags(i) | flag_if(base::even_parity(i), kParity);
    return flags;
}();

/// NZ, Z, NC, C, PO, PE, P or M.
inline bool holds(const Z80& cpu, int condition) {
    constexpr u8 kTested[] = {kZero, kCarry, kParity, kSign};
    return ((cpu.f & kTested[condition / 2]) != 0) == (condition % 2 != 0);
}

enum class Sense { add, subtract };

/// `result_flags`, by result.
inline constexpr auto kResultFlags = [] {
    std::array<u8, 256> flags{};
    for (int i = 0; i < 256; ++i) flags[i] = result_flags(i);
    return flags;
}();

/// H, V and C, by the carries into bits 4 to 8 of a byte: V is the carry into the sign bit that
/// does not come out of it.
inline constexpr auto kCarryFlags = [] {
    std::array<u8, 32> flags{};
    for (u32 i = 0; i < 32; ++i) {
        const u32 carries = i << 4;  // bit n: the carry into bit n
        flags[i] = (carries & kHalfCarry) | ((carries >> 5 ^ carries >> 6) & kOverflow) |
                   (carries >> 8 & kCarry);
    }
    return flags;
}();

/// Sets every flag. Those of a 16-bit sum, but for Z, come from its high byte.
template <Sense S, class T>
T sum(Z80& cpu, T left, T right, bool carry = false) {
    constexpr int kLowBits = 8 * sizeof(T) - 8;
    const u32 wide = S == Sense::add ? left + right + carry : left - right - carry;
    const T result = static_cast<T>(wide);
    const u32 carries = (left ^ right ^ wide) >> kLowBits;
    const u8 high_flags =
        sizeof(T) == 1 ? kResultFlags[result]
                       : (result >> kLowBits & (kSign | kCopies)) | flag_if(result == 0, kZero);
    cpu.f =
        high_flags | kCarryFlags[carries >> 4 & 0x1F] | flag_if(S == Sense::subtract, kSubtract);
    return result;
}

inline void logic(Z80& cpu, u8 result, u8 half_carry = 0) {
    cpu.a = result;
    cpu.f = kLogicFlags[result] | half_carry;
}

inline void compare(Z80& cpu, u8 value) {
    sum<Sense::subtract>(cpu, cpu.a, value);
    cpu.f = (cpu.f & ~kCopies) | (value & kCopies);
}

template <int Operation>
void accumulate(Z80& cpu, u8 value) {
    const bool carry = cpu.f & kCarry;
    switch (Operation) {
    case 0: cpu.a = sum<Sense::add>(cpu, cpu.a, value); break;              // ADD
    case 1: cpu.a = sum<Sense::add>(cpu, cpu.a, value, carry); break;       // ADC
    case 2: cpu.a = sum<Sense::subtract>(cpu, cpu.a, value); break;         // SUB
    case 3: cpu.a = sum<Sense::subtract>(cpu, cpu.a, value, carry); break;  // SBC
    case 4: logic(cpu, cpu.a & value, kHalfCarry); break;                   // AND
    case 5: logic(cpu, cpu.a ^ value); break;                               // XOR
    case 6: logic(cpu, cpu.a | value); break;                               // OR
    case 7: compare(cpu, value); break;                                     // CP
    }
}

/// The flags of INC and DEC but C, by result: a step of one carries into bit 4, or overflows,
/// at one result only.
template <Sense S>
inline constexpr auto kCountFlags = [] {
    constexpr bool kAdd = S == Sense::add;
    std::array<u8, 256> flags{};
    for (int i = 0; i < 256; ++i) {
        flags[i] = result_flags(i) | flag_if((i & 0x0F) == (kAdd ? 0x00 : 0x0F), kHalfCarry) |
                   flag_if(i == (kAdd ? 0x80 : 0x7F), kOverflow) | flag_if(!kAdd, kSubtract);
    }
    return flags;
}();

/// INC and DEC: a sum that spares the carry.
template <Sense S>
u8 count(Z80& cpu, u8 value) {
    const u8 result = S == Sense::add ? value + 1 : value - 1;
    cpu.f = kCountFlags<S>[result] | (cpu.f & kCarry);
    return result;
}

/// Even operations go left and odd ones right; they differ in the bit that comes in.
inline u8 shift(Z80& cpu, int operation, u8 value) {
    const bool right = operation % 2;
    const bool leaving = right ? value & 0x01 : value & 0x80;
    bool entering = false;
    switch (operation / 2) {
    case 0: entering = leaving; break;                // RLC, RRC
    case 1: entering = cpu.f & kCarry; break;         // RL, RR
    case 2: entering = right && value & 0x80; break;  // SLA, SRA
    case 3: entering = !right; break;                 // SLL, SRL
    }
    const u8 result = right ? value >> 1 | entering << 7 : value << 1 | entering;
    cpu.f = kLogicFlags[result] | flag_if(leaving, kCarry);
    return result;
}

}  // namespace z80
