// What the 8080's instructions do, apart from how they are encoded.
#pragma once

#include <array>
#include <utility>

#include "base/bits.h"
#include "panel/cores/i8080/cpu.h"

namespace i8080 {

// All in the order of their encoding. M is the byte at HL.
enum class Reg { b, c, d, e, h, l, m, a };
enum class Pair { bc, de, hl, sp };
enum class Alu { add, adc, sub, sbb, ana, xra, ora, cmp };

// The low byte goes into a local first, because C++ leaves the order of two reads inside one
// argument list open. At address 0xFFFF the high byte comes from 0x0000, as the hook takes a u16.
inline u16 read_word(const Cpu8080& cpu, u16 address) {
    const u8 low = cpu.read(address);
    return base::make_word(cpu.read(address + 1), low);
}

inline void write_word(Cpu8080& cpu, u16 address, u16 value) {
    cpu.write(address, base::low_byte(value));
    cpu.write(address + 1, base::high_byte(value));
}

inline u8 fetch(Cpu8080& cpu) { return cpu.read(cpu.pc++); }

inline u16 fetch_word(Cpu8080& cpu) {
    cpu.pc += 2;
    return read_word(cpu, cpu.pc - 2);
}

// SP drops first and ends on the low byte: with SP at 0x2400, pushing 0x1234 puts 0x34 at 0x23FE
// and 0x12 at 0x23FF.
inline void push(Cpu8080& cpu, u16 value) {
    cpu.sp -= 2;
    write_word(cpu, cpu.sp, value);
}

inline u16 pop(Cpu8080& cpu) {
    cpu.sp += 2;
    return read_word(cpu, cpu.sp - 2);
}

// Pushes PC as it stands, so the instruction's operand must have been fetched by now, or the
// return would land on it.
inline void call(Cpu8080& cpu, u16 target) {
    push(cpu, cpu.pc);
    cpu.pc = target;
}

// Indexed by Reg. The null entry keeps M's place, so the accessors below must branch off M, and
// the SP pair, before they index.
inline constexpr u8 State::*kRegisters[] = {&State::b, &State::c, &State::d, &State::e,
                                            &State::h, &State::l, nullptr,   &State::a};

template <Pair pair>
u16 get(const Cpu8080& cpu) {
    // The halves of a pair are neighbours in kRegisters, high byte first: `de` is 1, so D is at 2
    // and E at 3.
    constexpr int kHigh = 2 * static_cast<int>(pair);
    if constexpr (pair == Pair::sp) {
        return cpu.sp;
    } else {
        return base::make_word(cpu.*kRegisters[kHigh], cpu.*kRegisters[kHigh + 1]);
    }
}

template <Pair pair>
void set(Cpu8080& cpu, u16 value) {
    constexpr int kHigh = 2 * static_cast<int>(pair);
    if constexpr (pair == Pair::sp) {
        cpu.sp = value;
    } else {
        cpu.*kRegisters[kHigh] = base::high_byte(value);
        cpu.*kRegisters[kHigh + 1] = base::low_byte(value);
    }
}

template <Reg reg>
u8 get(const Cpu8080& cpu) {
    if constexpr (reg == Reg::m) {
        return cpu.read(get<Pair::hl>(cpu));
    } else {
        return cpu.*kRegisters[static_cast<int>(reg)];
    }
}

template <Reg reg>
void set(Cpu8080& cpu, u8 value) {
    if constexpr (reg == Reg::m) {
        cpu.write(get<Pair::hl>(cpu), value);
    } else {
        cpu.*kRegisters[static_cast<int>(reg)] = value;
    }
}

/// A, then S Z 0 AC 0 P 1 CY.
inline u16 psw(const Cpu8080& cpu) {
    const Flags& f = cpu.flags;
    return base::make_word(cpu.a, f.s << 7 | f.z << 6 | f.ac << 4 | f.p << 2 | 1 << 1 | f.cy);
}

inline void set_psw(Cpu8080& cpu, u16 value) {
    using base::bit;
    cpu.a = base::high_byte(value);
    cpu.flags = {bit(value, 7), bit(value, 6), bit(value, 4), bit(value, 2), bit(value, 0)};
}

/// NZ Z NC C PO PE P M.
template <int code>
bool condition(const Flags& f) {
    const bool tested[] = {f.z, f.cy, f.p, f.s};
    // The upper bits of the code pick the flag and the low bit the value it must have: code 3, C,
    // wants tested[1], CY, to be 1.
    return tested[code >> 1] == (code & 1);
}

/// S, Z and P, by result.
inline constexpr auto kResultFlags = [] {
    std::array<Flags, 256> flags{};
    for (int i = 0; i < 256; ++i) {
        flags[i].s = base::bit(i, 7);
        flags[i].z = i == 0;
        flags[i].p = base::even_parity(i);
    }
    return flags;
}();

// `ac` and `cy` are copies, so a caller may pass the old flags themselves although the table entry
// overwrites all of `f`.
inline u8 with_flags(Flags& f, u8 result, bool ac, bool cy) {
    f = kResultFlags[result];
    f.ac = ac;
    f.cy = cy;
    return result;
}

/// `wide` is the sum or difference of `a` and `b` before it is cut to eight bits.
inline u8 adder_result(Flags& f, u8 a, u8 b, u32 wide) {
    // The exclusive or leaves the carry into each bit, and the one into bit 4 came out of bit 3:
    // 0x0F + 0x01 gives 0x1E, so AC is set. A negative difference wraps, which sets bit 8 as the
    // borrow.
    return with_flags(f, base::low_byte(wide), base::bit(a ^ b ^ wide, 4), base::bit(wide, 8));
}

template <Alu op>
void alu(Cpu8080& cpu, u8 b) {
    Flags& f = cpu.flags;
    u8& a = cpu.a;
    switch (op) {
    case Alu::add: a = adder_result(f, a, b, a + b); break;
    case Alu::adc: a = adder_result(f, a, b, a + b + f.cy); break;
    case Alu::sub: a = adder_result(f, a, b, a - b); break;
    case Alu::sbb: a = adder_result(f, a, b, a - b - f.cy); break;
    case Alu::ana: a = with_flags(f, a & b, true, false); break;
    case Alu::xra: a = with_flags(f, a ^ b, false, false); break;
    case Alu::ora: a = with_flags(f, a | b, false, false); break;
    case Alu::cmp: adder_result(f, a, b, a - b); break;
    }
}

/// INR for a `step` of +1, DCR for -1. Both keep CY.
template <Reg reg>
void count(Cpu8080& cpu, int step) {
    const u8 old = get<reg>(cpu), result = old + step;
    // A step of one flips bit 4 just when it carries or borrows across the digits, as in 0x0F to
    // 0x10 and back.
    set<reg>(cpu, with_flags(cpu.flags, result, base::bit(old ^ result, 4), cpu.flags.cy));
}

inline void dad(Cpu8080& cpu, u16 value) {
    const u32 sum = get<Pair::hl>(cpu) + value;
    cpu.flags.cy = base::bit(sum, 16);
    set<Pair::hl>(cpu, static_cast<u16>(sum));
}

inline void daa(Cpu8080& cpu) {
    // Both tests look at A before it is corrected: 0x9B needs both, and adding 0x66 leaves 0x01
    // with CY set.
    const bool low = (cpu.a & 0x0F) > 9 || cpu.flags.ac;
    const bool high = cpu.a > 0x99 || cpu.flags.cy;
    alu<Alu::add>(cpu, low * 0x06 + high * 0x60);
    // The addition has replaced CY with its own carry. With CY set and A at 0x10, adding 0x60
    // carries nothing, yet CY must stay set.
    cpu.flags.cy = high;
}

inline void rotate_left(Cpu8080& cpu, bool fill) {
    cpu.flags.cy = base::bit(cpu.a, 7);
    cpu.a = cpu.a << 1 | fill;
}

inline void rotate_right(Cpu8080& cpu, bool fill) {
    cpu.flags.cy = base::bit(cpu.a, 0);
    cpu.a = cpu.a >> 1 | fill << 7;
}

inline void xthl(Cpu8080& cpu) {
    // The old top is held here because the push overwrites it. SP ends where it began.
    const u16 top = pop(cpu);
    push(cpu, get<Pair::hl>(cpu));
    set<Pair::hl>(cpu, top);
}

inline void xchg(Cpu8080& cpu) {
    std::swap(cpu.d, cpu.h);
    std::swap(cpu.e, cpu.l);
}

}  // namespace i8080
