// A small subset of the VAX processor: every addressing mode, the branches, moves and longword
// arithmetic. There are no procedure calls, strings, floating point, exceptions or timing; an
// opcode outside the subset stops the processor.
//
// Compares leave the signed result in N xor V, and that is what the signed branches test. MOVAW
// and ROTL stand at opcodes AE and DA, which a real VAX gives to other instructions.
#pragma once

#include <array>
#include <string_view>

#include "single/vax/memory.h"

namespace vax {

struct Operand {
    u32 value = 0;  ///< of a register, all 32 bits whatever the size
    int reg = -1;   ///< in register mode
    u32 address = 0;
    bool has_address = false;

    /// For instructions that want an address, and make do with the value where there is none.
    u32 target() const { return has_address ? address : value; }
};

struct Cpu {
    enum Register { sp = 14, pc = 15 };
    enum Flag : u32 { carry = 1, overflow = 2, zero = 4, negative = 8 };

    /// The `halt_reason` of the HALT instruction; the others are errors.
    static constexpr std::string_view kHalt = "HALT";

    Memory ram;
    std::array<u32, 16> regs{};
    u32 psl = 0;
    bool halted = false;
    std::string_view halt_reason;  ///< why the processor last stopped by itself
    u64 instructions = 0;

    /// False when the processor has halted, in this step or before.
    bool step();

    /// Decodes the operand specifier at PC for `size` bytes of data, and moves PC past it.
    Operand operand_full(int size);
    /// Literals and immediates are not written.
    void store_operand(const Operand& operand, u32 value, int size);

    // These two set all four condition codes.
    u32 add_cc(u32 a, u32 b, bool carry_in);
    u32 sub_cc(u32 a, u32 b, bool borrow_in);
    void set_nz(u32 value);

private:
    using Operation = u32 (Cpu::*)(u32 first, u32 second);

    void execute(u8 opcode);
    void halt(std::string_view reason);

    u32 fetch(int size);
    i32 fetch_displacement(int size);
    Operand at(u32 address, int size) const;
    Operand in_memory(int mode, int n, int size);
    Operand indexed(int n, int size);
    template <class... Types, class Action>
    void with_operands(Action action);

    bool flag(Flag f) const { return psl & f; }
    bool less() const { return flag(negative) != flag(overflow); }
    template <class T = u32>
    u32 moved(u32 value);
    template <class T = u32>
    u32 tested(u32 value);

    void push(u32 value);
    u32 pop();
    void branch(bool taken, int displacement_size = 1);
    void jump(bool to_subroutine);
    void push_long();
    template <class T>
    void move();
    template <class T>
    void move_address();
    template <class T>
    void clear();
    template <class T>
    void test();
    template <class T>
    void count(int step);
    void negate();
    void complement();
    void compare();
    void bit_test();
    template <Operation operation, int OperandCount, class First = u32>
    void binary();

    u32 add(u32 a, u32 b) { return add_cc(b, a, false); }
    u32 subtract(u32 a, u32 b) { return sub_cc(b, a, false); }
    u32 add_with_carry(u32 a, u32 b) { return add_cc(b, a, flag(carry)); }
    u32 subtract_with_carry(u32 a, u32 b) { return sub_cc(b, a, flag(carry)); }
    u32 multiply(u32 a, u32 b);
    u32 divide(u32 divisor, u32 dividend);
    u32 bit_set(u32 mask, u32 value);
    u32 bit_clear(u32 mask, u32 value);
    u32 exclusive_or(u32 mask, u32 value);
    u32 arithmetic_shift(u32 count, u32 value);
    u32 rotate(u32 count, u32 value);
};

}  // namespace vax
