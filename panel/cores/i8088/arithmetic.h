// The 8088's arithmetic, logic, shift and decimal instructions.
#pragma once

#include <type_traits>

#include "panel/cores/i8088/alu.h"
#include "panel/cores/i8088/instruction.h"

namespace i8088 {

inline constexpr u8 kDivideErrorVector = 0;

// The caller decodes once and passes `ea`, so the read and the write use the same operand. CMP
// leaves the operand unwritten and changes the flags alone.
template <Alu op, class T>
void alu_into_rm(Instruction& i, const EA& ea, T source) {
    const T result = alu<op>(i.cpu.flags, i.get<T>(ea), source);
    if (op != Alu::cmp) i.set(ea, result);
}

template <Alu op, class T>
void alu_into_reg(Instruction& i, int reg, T source) {
    const T result = alu<op>(i.cpu.flags, i.reg<T>(reg), source);
    if (op != Alu::cmp) i.set_reg(reg, result);
}

template <Alu op, class T>
void alu_rm_reg(Instruction& i) {
    // Decoding comes first, as it yields the register field as well as the operand.
    const EA ea = i.decode();
    alu_into_rm<op>(i, ea, i.reg<T>(ea.reg));
}

template <Alu op, class T>
void alu_reg_rm(Instruction& i) {
    const EA ea = i.decode();
    alu_into_reg<op>(i, ea.reg, i.get<T>(ea));
}

template <Alu op, class T>
void alu_acc_imm(Instruction& i) {
    // For a byte operand register number `ax` means AL, here and in the other accumulator forms.
    alu_into_reg<op>(i, ax, i.fetch<T>());
}

template <class T, class Immediate = T>
void alu_rm_imm(Instruction& i) {
    const EA ea = i.decode();
    // The immediate follows the address bytes, so it can be fetched only after decode(). A signed
    // `Immediate` is sign-extended to the operand's width: 0xFE as i8 becomes 0xFFFE.
    const T source = static_cast<T>(i.fetch<Immediate>());
    // The register field holds the operation here, not a register. The switch turns it into the
    // template argument that alu() needs.
    switch (static_cast<Alu>(ea.reg)) {
    case Alu::add: return alu_into_rm<Alu::add>(i, ea, source);
    case Alu::or_: return alu_into_rm<Alu::or_>(i, ea, source);
    case Alu::adc: return alu_into_rm<Alu::adc>(i, ea, source);
    case Alu::sbb: return alu_into_rm<Alu::sbb>(i, ea, source);
    case Alu::and_: return alu_into_rm<Alu::and_>(i, ea, source);
    case Alu::sub: return alu_into_rm<Alu::sub>(i, ea, source);
    case Alu::xor_: return alu_into_rm<Alu::xor_>(i, ea, source);
    case Alu::cmp: return alu_into_rm<Alu::cmp>(i, ea, source);
    }
}

template <class T>
void test_rm_reg(Instruction& i) {
    const EA ea = i.decode();
    // The result is dropped; TEST is an AND that leaves just its flags.
    alu<Alu::and_>(i.cpu.flags, i.get<T>(ea), i.reg<T>(ea.reg));
}

template <class T>
void test_acc_imm(Instruction& i) {
    alu<Alu::and_>(i.cpu.flags, i.reg<T>(ax), i.fetch<T>());
}

template <Alu op>
void count_reg(Instruction& i) {
    u16& reg = i.cpu.regs[i.opcode & 7];
    reg = count<op>(i.cpu.flags, reg);
}

template <Alu op, class T>
void count_rm(Instruction& i, const EA& ea) {
    i.set(ea, count<op>(i.cpu.flags, i.get<T>(ea)));
}

template <class T>
void shift_rm(Instruction& i) {
    const EA ea = i.decode();
    // Bit 1 of the opcode chooses the count: 0xD0 and 0xD1 shift by one place, 0xD2 and 0xD3 by
    // CL.
    const int places = i.opcode & 2 ? i.reg<u8>(cx) : 1;
    i.set(ea, shift(i.cpu.flags, static_cast<Shift>(ea.reg), i.get<T>(ea), places));
}

/// Where the upper half of a product or a dividend lives: AH or DX.
template <class T>
inline constexpr int kUpperHalf = sizeof(T) == 1 ? kAh : int{dx};

/// MUL for an unsigned `Number`, IMUL for a signed one.
template <class Number>
void multiply(Instruction& i, Number factor) {
    using T = std::make_unsigned_t<Number>;
    const i64 product = i64{i.reg<Number>(ax)} * factor;
    i.set_reg(ax, static_cast<T>(product));
    i.set_reg(kUpperHalf<T>, static_cast<T>(product >> kBits<T>));
    // Carry and overflow tell that the upper half matters. MUL of 0xFF by 2 is 0x1FE, which its
    // low byte cannot hold, so both are set; IMUL reads the same bytes as -1 * 2, and -2 fits, so
    // both are clear.
    base::set_bits(i.cpu.flags, carry | overflow, product != static_cast<Number>(product));
    if (std::is_unsigned_v<Number>) set_result_flags(i.cpu.flags, static_cast<T>(product));
}

/// DIV and IDIV, likewise. The divide error returns behind the instruction, not to it.
template <class Number>
void divide(Instruction& i, Number divisor) {
    using T = std::make_unsigned_t<Number>;
    // This test must precede the division, which C++ leaves undefined for a zero divisor.
    if (divisor == 0) return i.cpu.interrupt(kDivideErrorVector);
    // The upper half carries the sign, while the lower is read unsigned so that its top bit does
    // not spread over the upper: for IDIV, AX = 0xFF80 gives -256 | 0x80 = -128.
    const i64 dividend = i64{i.reg<Number>(kUpperHalf<T>)} << kBits<T> | i.reg<T>(ax);
    const i64 quotient = dividend / divisor;
    // A quotient too wide for its register raises the same error, before either register is
    // written: 0x0200 / 1 does not fit in AL.
    if (quotient != static_cast<Number>(quotient)) return i.cpu.interrupt(kDivideErrorVector);
    i.set_reg(ax, static_cast<T>(quotient));
    // C++ truncates towards zero and gives the remainder the dividend's sign: -7 / 2 is -3,
    // remainder -1.
    i.set_reg(kUpperHalf<T>, static_cast<T>(dividend % divisor));
}

template <class T>
void unary_group(Instruction& i) {
    using Signed = std::make_signed_t<T>;
    const EA ea = i.decode();
    const T value = i.get<T>(ea);
    switch (ea.reg) {
    case 0:
    // The immediate is fetched in this case alone. The other forms have none, and a fetch there
    // would swallow the next opcode.
    case 1: alu<Alu::and_>(i.cpu.flags, value, i.fetch<T>()); break;    // TEST
    case 2: i.set<T>(ea, ~value); break;                                // NOT
    case 3: i.set(ea, alu<Alu::sub, T>(i.cpu.flags, 0, value)); break;  // NEG
    case 4: multiply<T>(i, value); break;                               // MUL
    case 5: multiply<Signed>(i, value); break;                          // IMUL
    case 6: divide<T>(i, value); break;                                 // DIV
    case 7: divide<Signed>(i, value); break;                            // IDIV
    }
}

// Reading AL as i8 makes the assignment extend its sign: 0x80 becomes 0xFF80. The flags stay as
// they are.
inline void cbw(Instruction& i) { i.cpu.regs[ax] = i.reg<i8>(ax); }
inline void cwd(Instruction& i) { i.cpu.regs[dx] = i.reg<i16>(ax) < 0 ? 0xFFFF : 0; }

/// How every decimal adjustment ends.
inline void finish_adjust(Instruction& i, u8 al) {
    i.set_reg(ax, al);
    set_result_flags(i.cpu.flags, al);
}

inline bool low_digit_overflowed(const Instruction& i) {
    return (i.reg<u8>(ax) & 0x0F) > 9 || i.flag(auxiliary);
}

/// DAA for a `way` of +1, DAS for -1.
template <int way>
void decimal_adjust(Instruction& i) {
    // Wider than AL, so that the first step's carry is not lost: $99 + $66 must give 165.
    u32 al = i.reg<u8>(ax);
    const bool low = low_digit_overflowed(i);
    if (low) al += way * 0x06;
    // Tested after the low digit's correction, hence 0x9F: 0x9A has become 0xA0 by now, and the
    // second step makes it 0x100, so AL is 0 with a carry.
    const bool high = al > 0x9F || i.flag(carry);
    if (high) al += way * 0x60;
    update(i.cpu.flags, auxiliary | carry, low * auxiliary | high * carry);
    finish_adjust(i, base::low_byte(al));
}

/// AAA and AAS, likewise.
template <int way>
void ascii_adjust(Instruction& i) {
    const bool adjust = low_digit_overflowed(i);
    // One addition puts 6 on AL and 1 on AH: AX = 0x000B becomes 0x0111, and masking AL below
    // leaves the digits 1 and 1.
    if (adjust) i.cpu.regs[ax] += way * 0x106;
    base::set_bits(i.cpu.flags, auxiliary | carry, adjust);
    finish_adjust(i, i.reg<u8>(ax) & 0x0F);
}

inline int fetch_radix(Instruction& i) {
    const u8 radix = i.fetch<u8>();
    return radix ? radix : 10;
}

// Splits AL into digits: 63 in radix 10 leaves 6 in AH and 3 in AL. The flags follow AL.
inline void aam(Instruction& i) {
    const int radix = fetch_radix(i), al = i.reg<u8>(ax);
    i.set_reg<u8>(kAh, al / radix);
    finish_adjust(i, al % radix);
}

inline void aad(Instruction& i) {
    // The reverse of AAM: 6 in AH and 3 in AL make 63. AH is a factor here, so it can be cleared
    // only afterwards, and the sum is cut to eight bits.
    finish_adjust(i, i.reg<u8>(ax) + i.reg<u8>(kAh) * fetch_radix(i));
    i.set_reg<u8>(kAh, 0);
}

}  // namespace i8088
