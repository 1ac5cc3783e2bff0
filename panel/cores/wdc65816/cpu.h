// The WDC 65C816: emulation and native modes, 8- and 16-bit registers, a 24-bit bus.
//
// 186 of the 256 opcodes are here, and any other halts the core. There are no interrupt inputs,
// no decimal arithmetic and no cycle timing. To reset it, its owner writes the registers.
#pragma once

#include "base/hook.h"
#include "base/types.h"

namespace wdc65816 {

enum Flag : u8 {
    carry = 0x01,
    zero = 0x02,
    irq_disable = 0x04,
    decimal = 0x08,
    short_index = 0x10,        ///< X; reads as B when pushed in emulation mode
    short_accumulator = 0x20,  ///< M
    overflow = 0x40,
    negative = 0x80,
};

struct Cpu65c816 {
    static constexpr u16 kResetS = 0x01FF;
    static constexpr u8 kResetP = short_accumulator | short_index | irq_disable;

    u16 a = 0;  ///< 8-bit operations leave its high byte, B, alone
    u16 x = 0, y = 0;
    u16 s = kResetS;
    u16 pc = 0;  ///< wraps within the program bank
    u16 d = 0;   ///< the direct page
    u8 p = kResetP;
    u8 dbr = 0, pbr = 0;  ///< the data and program banks
    bool e = true;        ///< emulation mode
    bool halted = false;  ///< by STP or a missing opcode

    u64 instructions = 0;
    u64 unimplemented = 0;

    // Addresses are always below $1000000.
    Hook<u8(u32)> read;
    Hook<void(u32, u8)> write;

    /// Executes one instruction. Returns a flat cost of 3, or 0 while halted.
    int step();

    /// Emulation mode holds both width flags at one.
    u8 forced_flags() const { return e ? short_accumulator | short_index : 0; }
};

}  // namespace wdc65816
