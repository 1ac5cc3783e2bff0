// How the 65C816 reaches memory: the instruction stream, the stack and the addressing modes.
#pragma once

#include "base/bits.h"
#include "panel/cores/wdc65816/cpu.h"

namespace wdc65816 {

/// `T` is the width of an operand, u8 or u16.
struct Addressing {
    static constexpr u32 kAddressMask = 0xFFFFFF;

    Cpu65c816& cpu;

    u8 r8(u32 address) { return cpu.read(address & kAddressMask); }
    u16 r16(u32 address) {
        const u8 low = r8(address);
        return base::make_word(r8(address + 1), low);
    }
    u32 r24(u32 address) {
        const u16 word = r16(address);
        return r8(address + 2) << 16 | word;
    }

    template <class T>
    T read_op(u32 address) {
        return sizeof(T) == 1 ? r8(address) : r16(address);
    }
    template <class T>
    void write_op(u32 address, T value) {
        cpu.write(address & kAddressMask, base::low_byte(value));
        if (sizeof(T) == 2) cpu.write((address + 1) & kAddressMask, base::high_byte(value));
    }

    u8 fetch() { return cpu.read(in_program_bank(cpu.pc++)); }
    u16 fetch16() {
        const u8 low = fetch();
        return base::make_word(fetch(), low);
    }
    u32 fetch24() {
        const u16 word = fetch16();
        return fetch() << 16 | word;
    }
    template <class T>
    T immediate() {
        return sizeof(T) == 1 ? fetch() : fetch16();
    }

    /// Emulation mode keeps the stack in page 1.
    void set_s(u16 value) { cpu.s = cpu.e ? base::make_word(0x01, base::low_byte(value)) : value; }

    void push8(u8 value) {
        cpu.write(cpu.s, value);
        set_s(cpu.s - 1);
    }
    u8 pull8() {
        set_s(cpu.s + 1);
        return cpu.read(cpu.s);
    }
    template <class T>
    void push(T value) {
        if (sizeof(T) == 2) push8(base::high_byte(value));
        push8(base::low_byte(value));
    }
    template <class T>
    T pull() {
        const u8 low = pull8();
        return sizeof(T) == 1 ? low : base::make_word(pull8(), low);
    }

    u32 in_program_bank(u16 offset) const { return cpu.pbr << 16 | offset; }
    u32 in_data_bank(u16 offset) const { return cpu.dbr << 16 | offset; }

    // The direct page and the stack wrap within bank 0.
    u16 zpx(u16 index) { return fetch() + cpu.d + index; }  // dp,X and dp,Y
    u16 zp() { return zpx(0); }                             // dp
    u16 stacked() { return fetch() + cpu.s; }               // sr,S

    // An index added to any of these may carry into the next bank.
    u32 abs() { return in_data_bank(fetch16()); }                // abs
    u32 absx(u16 index) { return abs() + index; }                // abs,X and abs,Y
    u32 via(u16 pointer) { return in_data_bank(r16(pointer)); }  // (dp), (dp,X), (sr,S)
    u32 via_long(u16 pointer) { return r24(pointer); }           // [dp]
};

}  // namespace wdc65816
