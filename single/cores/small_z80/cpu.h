// The CPC 464's processor: the commonly used part of the Z80, and no more. It has the main table,
// the CB group, the loads and stack operations of IX and IY, and ED's 16-bit and block memory
// instructions. Any other opcode does nothing.
//
// There are no interrupts, no alternate registers, no DAA and no I or R. Time is four cycles for
// each opcode byte, a repeating block instruction runs to its end in one step, and a few flags are
// simpler than the chip's: INC and DEC give parity, and 16-bit sums leave H and P/V alone.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/hook.h"
#include "base/z80_flags.h"

namespace cpuz80 {

using namespace z80_flags;

inline constexpr int kOpcodeCycles = 4;

struct Cpu {
    u8 a = 0, f = 0, b = 0, c = 0, d = 0, e = 0, h = 0, l = 0;
    u16 sp = 0xFFFF, pc = 0, ix = 0, iy = 0;
    u64 cycles = 0;
    u64 repetitions = 0;              ///< bytes done by LDIR and its kin; they cost no cycles
    bool interrupts_enabled = false;  ///< DI and EI keep it, and nothing asks
    bool halted = false;              ///< until the next reset

    // Left unbound, memory reads 0 and ports $FF, and both drop what is written.
    Hook<u8(u16)> read = [](u16) { return 0; };
    Hook<void(u16, u8)> write = [](u16, u8) {};
    Hook<u8(u16)> in = [](u16) { return 0xFF; };
    Hook<void(u16, u8)> out = [](u16, u8) {};

    /// Starts again from address 0. The other registers stay, and `cycles` runs on.
    void reset();
    /// Executes one instruction and returns its cycles.
    int step() {
        const u64 start = cycles;
        cycles += kOpcodeCycles;
        if (!halted) kHandlers[fetch()](*this);
        return static_cast<int>(cycles - start);
    }

    u8 fetch() { return read(pc++); }
    u16 fetch16() {
        const u16 operand = pc;
        pc += 2;
        const u8 low = read(operand);
        return base::make_word(read(operand + 1), low);
    }
    void push16(u16 v);
    u16 pop16();

    // These few are here, where every instruction's handler can take them in.

    /// 0 BC, 1 DE, 2 HL, 3 SP.
    u16 rp(int code) const {
        switch (code) {
        case 0: return base::make_word(b, c);
        case 1: return base::make_word(d, e);
        case 2: return base::make_word(h, l);
        default: return sp;
        }
    }
    void set_rp(int code, u16 v) {
        if (code == 3) {
            sp = v;
        } else {
            reg(2 * code) = base::high_byte(v);
            reg(2 * code + 1) = base::low_byte(v);
        }
    }
    /// 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A. Code 6, which the caller takes for (HL), is A too.
    u8& reg(int code) {
        static constexpr u8 Cpu::*kRegisters[] = {&Cpu::b, &Cpu::c, &Cpu::d, &Cpu::e,
                                                  &Cpu::h, &Cpu::l, &Cpu::a, &Cpu::a};
        return this->*kRegisters[code];
    }
    /// 0 NZ, 1 Z, 2 NC, 3 C, 4 PO, 5 PE, 6 P, 7 M.
    bool cond(int code) const {
        static constexpr u8 kTested[] = {kZero, kCarry, kParity, kSign};
        return flag(kTested[code / 2]) == base::bit(code, 0);
    }

    /// 0 ADD, 1 ADC, 2 SUB, 3 SBC, 4 AND, 5 XOR, 6 OR, 7 CP.
    void alu(int op, u8 v);
    void sub_a(u8 v, bool with_carry, bool compare_only);
    /// S, Z and parity from `v`.
    void szp(u8 v) {
        set_flag(kSign, v & 0x80);
        set_flag(kZero, v == 0);
        set_flag(kParity, base::even_parity(v));
    }

    bool flag(u8 mask) const { return f & mask; }
    void set_flag(u8 mask, bool on) { base::set_bits(f, mask, on); }

private:
    using Handlers = std::array<void (*)(Cpu&), 256>;
    static const Handlers kHandlers;
};

}  // namespace cpuz80
