/*
 * Holds the 6502 steps kept out of line: entry through a vector, and decimal arithmetic done digit
 * by digit.
 */
#include "base/mos6502/core.h"

namespace mos6502 {

void Core::reset() {
    sp = 0xFD;
    p = kUnused | kInterruptDisable;
    pc = read16(kResetVector);
    cycles += kEntryCycles;
}

void Core::interrupt(u16 vector) {
    enter_handler(vector, (p & ~kBreak) | kUnused);
    cycles += kEntryCycles;
}

void Core::enter_handler(u16 vector, u8 status) {
    push16(pc);
    push(status);
    p |= kInterruptDisable;
    pc = read16(vector);
}

void Core::add_decimal(u8 operand) {
    // $58 + $46 without carry: low 14 becomes $14, high 5 + 4 + 1 = 10 sets C and becomes 16,
    // leaving $04.
    int low = (a & 0x0F) + (operand & 0x0F) + flag(kCarry);
    if (low > 9) low += 6;
    int high = (a >> 4) + (operand >> 4) + (low > 0x0F);
    set_flag(kOverflow, overflows(operand, high << 4));
    set_flag(kCarry, high > 9);
    if (high > 9) high += 6;
    a = nz(high << 4 | (low & 0x0F));
}

void Core::subtract_decimal(u8 operand) {
    int low = (a & 0x0F) - (operand & 0x0F) - !flag(kCarry);
    int high = (a >> 4) - (operand >> 4) - (low < 0);
    if (low < 0) low -= 6;
    if (high < 0) high -= 6;
    // Overwrites A and C, so both digits are worked out before it.
    subtract_binary(operand);
    a = nz((high & 0x0F) << 4 | (low & 0x0F));
}

}  // namespace mos6502
