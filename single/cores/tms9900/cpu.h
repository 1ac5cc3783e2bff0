// The TI-99/4A's processor: a small memory-to-memory core in the manner of the TMS9900, whose
// sixteen registers are words in RAM at the workspace pointer.
//
// The decoding is its own, so programs for the chip do not run: the immediate, single-operand and
// jump groups number their operations differently. There are no interrupts, no CRU, no context
// switch and no division, and every instruction costs six cycles.
#pragma once

#include "base/bits.h"
#include "base/hook.h"

namespace cpu9900 {

inline constexpr u16 kOddParity = 0x0400;
inline constexpr u16 kOverflow = 0x0800;
inline constexpr u16 kCarry = 0x1000;
inline constexpr u16 kEqual = 0x2000;
inline constexpr u16 kArithmeticGreater = 0x4000;
inline constexpr u16 kLogicalGreater = 0x8000;

/// Two words: the workspace pointer, then the program counter.
inline constexpr u16 kResetVector = 0x0000;

struct Cpu {
    u16 wp = 0, pc = 0, st = 0;
    u64 cycles = 0;

    Hook<u8(u16)> read = [](u16) { return 0; };
    Hook<void(u16, u8)> write = [](u16, u8) {};

    /// Starts again at the reset vector, with a clear status.
    void reset();
    /// Runs one instruction and returns its cycles.
    int step();

    u16 rd16(u16 address) const;
    void wr16(u16 address, u16 value) const;

    /// The address of the operand with mode `ts` and register `s`.
    u16 addr_of(int ts, int s, bool& is_register);
    /// Compares the value with zero, and hands it back.
    u16 set_cmp(u16 value);

private:
    bool flag(u16 mask) const { return st & mask; }
    void set_flag(u16 mask, bool on) { base::set_bits(st, mask, on); }

    u16 fetch16() { return rd16((pc += 2) - 2); }
    u16 register_address(int number) const { return wp + 2 * number; }
    /// For a six-bit field: two bits of mode above four of register.
    u16 operand_address(u32 field);
    void store(u16 address, u16 value) { wr16(address, set_cmp(value)); }

    bool condition(int code) const;
    void jump(u16 word);
    void immediate(u16 word);
    void single_operand(u16 word);
    void shift(u16 word);
    void register_operand(u16 word);
    void dual_operand(u16 word);
};

}  // namespace cpu9900
