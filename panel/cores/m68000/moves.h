// The 68000's instructions that move data.
#pragma once

#include "panel/cores/m68000/alu.h"

namespace m68000 {

// The source is resolved in full before the destination, so its extension words leave the
// instruction stream first. The destination has its mode in bits 6 to 8 and its register above
// them, the reverse of the source.
template <class T>
int move(Cpu68000& cpu, Opcode op) {
    const T value = tested(cpu, source<T>(cpu, op));
    cpu.ea_write(cpu.ea<T>(base::bits(op.word, 6, 3), op.upper_reg()), value);
    return 8;
}

// A word fills the whole register: $8000 arrives as $FFFF8000.
template <class T>
int movea(Cpu68000& cpu, Opcode op) {
    cpu.a[op.upper_reg()] = sign_extend(source<T>(cpu, op));
    return 8;
}

inline int moveq(Cpu68000& cpu, Opcode op) {
    cpu.d[op.upper_reg()] = tested(cpu, sign_extend<u8>(op.word));
    return 4;
}

template <class T>
int clr(Cpu68000& cpu, Opcode op) {
    cpu.ea_write(operand<T>(cpu, op), tested(cpu, T{0}));
    return 8;
}

template <class T>
int movem_to_memory(Cpu68000& cpu, Opcode op) {
    // The mask precedes any extension words of the address, so it must be fetched first.
    u32 mask = cpu.fetch16();
    u32 address = operand<T>(cpu, op).address;
    for (; mask; mask &= mask - 1, address += sizeof(T)) {
        cpu.store<T>(address, cpu.any_register(std::countr_zero(mask)));
    }
    return 12;
}

/// MOVEM to -(An). Its mask is reversed, and An itself is stored as it was before.
template <class T>
int movem_push(Cpu68000& cpu, Opcode op) {
    u32 address = cpu.a[op.reg()];
    for (u32 mask = cpu.fetch16(); mask; mask &= mask - 1) {
        // Bit 0 stands for A7, register 15, which goes to the highest address.
        cpu.store<T>(address -= sizeof(T), cpu.any_register(15 - std::countr_zero(mask)));
    }
    cpu.a[op.reg()] = address;
    return 12;
}

template <class T>
int movem_to_registers(Cpu68000& cpu, Opcode op) {
    u32 mask = cpu.fetch16();
    u32 address = operand<T>(cpu, op).address;
    for (; mask; mask &= mask - 1, address += sizeof(T)) {
        cpu.any_register(std::countr_zero(mask)) = sign_extend(cpu.load<T>(address));
    }
    // Replaces the single step that `operand` took, and any value just loaded into An. Three longs
    // from $2000 leave $200C; an empty mask leaves An as it was.
    if (op.mode() == postincrement) cpu.a[op.reg()] = address;
    return 12;
}

inline int lea(Cpu68000& cpu, Opcode op) {
    cpu.a[op.upper_reg()] = control_address(cpu, op);
    return 8;
}

inline int pea(Cpu68000& cpu, Opcode op) {
    cpu.push(control_address(cpu, op));
    return 12;
}

// With A7 at $1000 and a displacement of -8, An becomes $0FFC and A7 $0FF4.
inline int link(Cpu68000& cpu, Opcode op) {
    const u32 displacement = sign_extend(cpu.fetch16());
    cpu.push(cpu.a[op.reg()]);
    cpu.a[op.reg()] = cpu.a[7];
    cpu.a[7] += displacement;
    return 16;
}

inline int unlk(Cpu68000& cpu, Opcode op) {
    cpu.a[7] = cpu.a[op.reg()];
    cpu.a[op.reg()] = cpu.pop32();
    return 12;
}

template <Mode upper, Mode lower>
int exg(Cpu68000& cpu, Opcode op) {
    // `any_register` numbers the address registers from 8.
    std::swap(cpu.any_register(8 * upper + op.upper_reg()), cpu.any_register(8 * lower + op.reg()));
    return 6;
}

inline int swap(Cpu68000& cpu, Opcode op) {
    cpu.d[op.reg()] = tested(cpu, std::rotl(cpu.d[op.reg()], 16));
    return 4;
}

template <class From, class To>
int ext(Cpu68000& cpu, Opcode op) {
    // Bits above `To` survive: from byte to word, $12340080 becomes $1234FF80.
    set_low(cpu.d[op.reg()], tested<To>(cpu, sign_extend<From>(cpu.d[op.reg()])));
    return 4;
}

}  // namespace m68000
