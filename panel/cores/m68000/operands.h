// How the 68000 reaches its operands: big-endian memory, the stack and the effective addresses.
#pragma once

#include <type_traits>
#include <utility>

#include "panel/cores/m68000/decode.h"

namespace m68000 {

template <class T>
constexpr u32 sign_extend(T value) {
    return static_cast<std::make_signed_t<T>>(value);
}

/// Replaces as much of a register as `T` covers.
template <class T>
constexpr void set_low(u32& reg, T value) {
    reg ^= static_cast<T>(reg ^ value);
}

// Unrolled, which the compiler does not do by itself to a loop of calls.
template <class T>
inline T Cpu68000::load(u32 address) {
    u32 value = 0;
#pragma GCC unroll 4
    for (u32 i = 0; i < sizeof(T); ++i) value = value << 8 | read(address + i);
    return static_cast<T>(value);
}

template <class T>
inline void Cpu68000::store(u32 address, T value) {
#pragma GCC unroll 4
    for (u32 i = 0; i < sizeof(T); ++i)
        write(address + i, base::low_byte(value >> 8 * (sizeof(T) - 1 - i)));
}

template <class T>
inline void Cpu68000::push(T value) {
    store(a[7] -= sizeof(T), value);
}

inline u16 Cpu68000::pop16() { return load<u16>(std::exchange(a[7], a[7] + 2)); }
inline u32 Cpu68000::pop32() { return load<u32>(std::exchange(a[7], a[7] + 4)); }
inline u16 Cpu68000::fetch16() { return load<u16>(std::exchange(pc, pc + 2)); }
inline u32 Cpu68000::fetch32() { return load<u32>(std::exchange(pc, pc + 4)); }

inline u32 Cpu68000::displaced_address(u32 origin) { return origin + sign_extend(fetch16()); }

// The brief extension word: arrr l... dddd dddd
inline u32 Cpu68000::indexed_address(u32 origin) {
    const u16 extension = fetch16();
    const u32 index = any_register(extension >> 12);
    return origin + sign_extend<u8>(extension) +
           (base::bit(extension, 11) ? index : sign_extend<u16>(index));
}

template <class T>
u32 Cpu68000::memory_address(int mode, int reg) {
    // A byte moves the stack pointer by two, to keep it even.
    const u32 stride = sizeof(T) == 1 && reg == 7 ? 2 : sizeof(T);
    switch (mode) {
    case indirect: return a[reg];
    case postincrement: return std::exchange(a[reg], a[reg] + stride);
    case predecrement: return a[reg] -= stride;
    case displaced: return displaced_address(a[reg]);
    case indexed: return indexed_address(a[reg]);
    }
    switch (reg) {
    case 0: return sign_extend(fetch16());  // abs.w
    case 1: return fetch32();               // abs.l
    case 2: return displaced_address(pc);   // (d16,PC)
    case 3: return indexed_address(pc);     // (d8,PC,Xn)
    case 4:                                 // #data: a byte lies in the low half of a word
        pc += sizeof(T) == 4 ? 4 : 2;
        return pc - sizeof(T);
    default: return 0;
    }
}

template <class T>
inline Cpu68000::EA Cpu68000::ea(int mode, int reg) {
    EA operand{mode, reg, 0};
    if (!operand.is_register()) operand.address = memory_address<T>(mode, reg);
    return operand;
}

template <class T>
inline T Cpu68000::ea_read(const EA& operand) {
    if (!operand.is_register()) return load<T>(operand.address);
    return static_cast<T>((operand.is_address_register() ? a : d)[operand.reg]);
}

template <class T>
inline void Cpu68000::ea_write(const EA& operand, T value) {
    if (!operand.is_register()) {
        store(operand.address, value);
    } else if (operand.is_address_register() && sizeof(T) == 2) {
        a[operand.reg] = sign_extend(value);
    } else {
        set_low((operand.is_address_register() ? a : d)[operand.reg], value);
    }
}

// The operand in an opcode's low six bits.

template <class T>
inline Cpu68000::EA operand(Cpu68000& cpu, Opcode op) {
    return cpu.ea<T>(op.mode(), op.reg());
}

template <class T>
inline T source(Cpu68000& cpu, Opcode op) {
    return cpu.ea_read<T>(operand<T>(cpu, op));
}

inline u32 control_address(Cpu68000& cpu, Opcode op) { return operand<u32>(cpu, op).address; }

/// Data that follows the opcode.
template <class T>
inline T immediate(Cpu68000& cpu) {
    return static_cast<T>(sizeof(T) == 4 ? cpu.fetch32() : cpu.fetch16());
}

}  // namespace m68000
