// Registers, stack and arithmetic.
#include "single/cores/small_z80/cpu.h"

#include "base/bits.h"

namespace cpuz80 {
namespace {

/// The flags of a sum or difference of A and `v` that came to `wide`, all but N.
void set_sum_flags(Cpu& cpu, u8 v, u32 wide) {
    const u32 carries = cpu.a ^ v ^ wide;  // bit n: the carry into bit n
    cpu.set_flag(kSign, wide & 0x80);
    cpu.set_flag(kZero, base::low_byte(wide) == 0);
    cpu.set_flag(kHalfCarry, base::bit(carries, 4));
    cpu.set_flag(kOverflow, base::bit(carries, 7) != base::bit(carries, 8));
    cpu.set_flag(kCarry, base::bit(carries, 8));
}

void add_a(Cpu& cpu, u8 v, bool with_carry) {
    const u32 wide = cpu.a + v + (with_carry && cpu.flag(kCarry));
    set_sum_flags(cpu, v, wide);
    cpu.set_flag(kSubtract, false);
    cpu.a = base::low_byte(wide);
}

void logic(Cpu& cpu, u8 result, bool half_carry) {
    cpu.a = result;
    cpu.szp(result);
    cpu.set_flag(kHalfCarry, half_carry);
    cpu.set_flag(kSubtract | kCarry, false);
}

}  // namespace

void Cpu::reset() {
    pc = 0;
    sp = 0xFFFF;
    interrupts_enabled = halted = false;
    cycles += 4;
}

void Cpu::push16(u16 v) {
    write(--sp, base::high_byte(v));
    write(--sp, base::low_byte(v));
}

u16 Cpu::pop16() {
    const u8 low = read(sp++);
    return base::make_word(read(sp++), low);
}

void Cpu::alu(int op, u8 v) {
    switch (op) {
    case 0: return add_a(*this, v, false);      // ADD
    case 1: return add_a(*this, v, true);       // ADC
    case 2: return sub_a(v, false, false);      // SUB
    case 3: return sub_a(v, true, false);       // SBC
    case 4: return logic(*this, a & v, true);   // AND
    case 5: return logic(*this, a ^ v, false);  // XOR
    case 6: return logic(*this, a | v, false);  // OR
    case 7: return sub_a(v, false, true);       // CP
    }
}

void Cpu::sub_a(u8 v, bool with_carry, bool compare_only) {
    const u32 wide = a - v - (with_carry && flag(kCarry));
    set_sum_flags(*this, v, wide);
    set_flag(kSubtract, true);
    if (!compare_only) a = base::low_byte(wide);
}

}  // namespace cpuz80
