// The Color Computer's processor: the main part of the Motorola 6809.
//
// It stops short of the chip on purpose. There are no interrupt inputs, and every opcode byte costs
// two cycles. BSR, DAA, SYNC and CWAI are one-byte no-operations, and ADDD only takes a byte
// operand. The shifts, NEG, INC, DEC, SUBD and CMPX always clear V. Behind the prefixes $10 and
// $11 there are the long branches, LDY and a compare, and no indexed or extended operands.
#pragma once

#include "base/bits.h"
#include "base/hook.h"

namespace cpu6809 {

inline constexpr u8 kCarry = 0x01;
inline constexpr u8 kOverflow = 0x02;
inline constexpr u8 kZero = 0x04;
inline constexpr u8 kNegative = 0x08;
inline constexpr u8 kIrqMask = 0x10;
inline constexpr u8 kHalfCarry = 0x20;
inline constexpr u8 kFirqMask = 0x40;
inline constexpr u8 kEntire = 0x80;  ///< every register is on the stack

inline constexpr u16 kSwiVector = 0xFFFA;
inline constexpr u16 kResetVector = 0xFFFE;

struct Cpu {
    u8 a = 0, b = 0, dp = 0, cc = 0;
    u16 x = 0, y = 0, u = 0, s = 0, pc = 0;
    u64 cycles = 0;

    Hook<u8(u16)> read = [](u16) { return 0; };
    Hook<void(u16, u8)> write = [](u16, u8) {};

    /// Starts again at the reset vector, with a stack at $7F00. A, B, X, Y and U keep their values.
    void reset();
    /// Runs one instruction and returns its cycles.
    int step();

    u16 d() const { return base::make_word(a, b); }
    void set_d(u16 value) {
        a = base::high_byte(value);
        b = base::low_byte(value);
    }

    u8 fetch() { return read(pc++); }
    u16 fetch16();
    u16 rd16(u16 address) const;
    void wr16(u16 address, u16 value) const;
    void push_s(u8 value) { push(s, value); }
    u8 pop_s() { return pull(s); }

    /// N and Z from the value, which is handed back; V is cleared.
    u8 nz8(u8 value);
    u16 nz16(u16 value);
    u8 add8(u8 left, u8 right, bool with_carry);
    u8 sub8(u8 left, u8 right, bool with_borrow);
    /// The condition in a branch opcode's low nibble.
    bool cond(int code) const;

    /// Takes an indexed operand's postbyte and offset.
    u16 indexed_addr();

private:
    /// Bits 5-4 of the opcodes from $60 up.
    enum Mode { immediate, direct, indexed, extended };

    bool flag(u8 mask) const { return cc & mask; }
    void set_flag(u8 mask, bool on) { base::set_bits(cc, mask, on); }

    u16 address_of(Mode mode);
    u8 operand8(Mode mode) { return mode == immediate ? fetch() : read(address_of(mode)); }
    u16 operand16(Mode mode) { return mode == immediate ? fetch16() : rd16(address_of(mode)); }
    u16 register_value(int code) const;
    void set_register(int code, u16 value);

    void push(u16& stack, u8 value) { write(--stack, value); }
    u8 pull(u16& stack) { return read(stack++); }
    void push16(u16& stack, u16 value);
    u16 pull16(u16& stack);
    void push_registers(u16& stack, u16 other_stack, u8 mask);
    void pull_registers(u16& stack, u16& other_stack, u8 mask);

    void modify_memory(u8 opcode, Mode mode);
    u8 modify(u8 opcode, u8 value);
    u8 with_carry_out(unsigned result, bool carry_out);
    void accumulate(u8 opcode);
    void word_operation(u8 opcode, Mode mode);
    void store8(u8 value, Mode mode);
    void store16(const u16& value, Mode mode);
    u16 sub16(u16 left, u16 right);
    void miscellaneous(u8 opcode);
    void prefixed(u8 prefix);

    void branch(bool taken, int offset) { pc += taken ? offset : 0; }
    void call(u16 target);
    void call_relative(int offset) { call(pc + offset); }
    void compare_x(u16 operand) { sub16(x, operand); }
    void transfer(bool exchange);
    void load_address(u16& index);
    void sign_extend();
    void multiply();
    void software_interrupt();
    void return_from_interrupt();
};

}  // namespace cpu6809
