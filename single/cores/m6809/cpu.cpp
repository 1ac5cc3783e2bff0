/*
 * Executes one instruction per `step`, which sorts by the opcode's high nibble into memory
 * changes, miscellaneous and prefixed opcodes, branches, accumulator changes and, from $80 up,
 * loads, stores and arithmetic. Operand bytes are taken through `pc` as the address is formed, so
 * this has to finish before `pc` serves as a return address or a branch base. Results pass through
 * `nz8` or `nz16` for their flags. Memory is reached through the `read` and `write` hooks, with
 * the high byte of a word first. Bind the hooks and call `reset` before the first `step`, because
 * `pc` comes from the vector.
 */
#include "single/cores/m6809/cpu.h"

namespace cpu6809 {
namespace {

using base::bit;

// `step` charges the opcode cost once and `prefixed` charges it again, so a long branch returns 4.
constexpr int kOpcodeCycles = 2, kResetCycles = 7;
constexpr u8 kPage2 = 0x10, kPage3 = 0x11;

/// The postbyte of PSHS, PSHU, PULS and PULU.
enum StackMask : u8 {
    with_cc = 0x01,
    with_a = 0x02,
    with_b = 0x04,
    with_dp = 0x08,
    with_x = 0x10,
    with_y = 0x20,
    // U for PSHS and PULS, S for PSHU and PULU.
    with_other_stack = 0x40,
    with_pc = 0x80,
    with_all = 0xFF,
};

// Overflow needs operands of different sign and a result whose sign is not the left one's. At bit
// 7, $80 - $01 = $7F gives $81 & $FF, so the bit is set.
constexpr bool subtraction_overflows(unsigned left, unsigned right, unsigned result, int sign_bit) {
    return bit((left ^ right) & (left ^ result), sign_bit);
}

}  // namespace

void Cpu::reset() {
    s = 0x7F00;
    cc = kFirqMask | kIrqMask;
    dp = 0;
    pc = rd16(kResetVector);
    cycles += kResetCycles;
}

int Cpu::step() {
    const u64 start = cycles;
    cycles += kOpcodeCycles;
    const u8 opcode = fetch();
    switch (opcode >> 4) {
    case 0x0: modify_memory(opcode, direct); break;
    case 0x1:
    case 0x3: miscellaneous(opcode); break;
    // The offset is fetched even when the branch is not taken, and it counts from the next
    // instruction: $20 $FE jumps back 2, onto itself.
    case 0x2: branch(cond(opcode), i8(fetch())); break;
    case 0x4: a = modify(opcode, a); break;
    case 0x5: b = modify(opcode, b); break;
    case 0x6: modify_memory(opcode, indexed); break;
    case 0x7: modify_memory(opcode, extended); break;
    default: accumulate(opcode);
    }
    return static_cast<int>(cycles - start);
}

// The first byte gets its own variable because C++ leaves the order of function arguments open;
// two fetches in one call could swap the bytes.
u16 Cpu::fetch16() {
    const u8 high = fetch();
    return base::make_word(high, fetch());
}

u16 Cpu::rd16(u16 address) const {
    const u8 high = read(address);
    return base::make_word(high, read(address + 1));
}

void Cpu::wr16(u16 address, u16 value) const {
    write(address, base::high_byte(value));
    write(address + 1, base::low_byte(value));
}

// Call it once per instruction: a second call would take further bytes and repeat an
// auto-increment. Immediate mode has no address, so callers deal with it first.
u16 Cpu::address_of(Mode mode) {
    if (mode == direct) return base::make_word(dp, fetch());
    return mode == indexed ? indexed_addr() : fetch16();
}

u16 Cpu::indexed_addr() {
    static constexpr u16 Cpu::*kIndex[] = {&Cpu::x, &Cpu::y, &Cpu::u, &Cpu::s};
    const u8 postbyte = fetch();
    u16& index = this->*kIndex[base::bits(postbyte, 5, 2)];
    // Bit 4 is the offset's sign, worth -16: $1F gives 15 - 16 = -1.
    if (!bit(postbyte, 7)) return index + (postbyte & 0x0F) - (postbyte & 0x10);  // d5,R

    const bool indirect = bit(postbyte, 4);
    // Reads `pc` after the argument has been fetched, so the offset counts from the byte behind
    // it.
    const auto from_pc = [this](int offset) { return pc + offset; };
    u16 address = 0;
    switch (postbyte & 0x0F) {
    case 0x0: return indirect ? index : index++;      // ,R+ has no indirect form
    // With X = $1000 the address is $1000 and X is left at $1002.
    case 0x1: address = (index += 2) - 2; break;      // ,R++
    case 0x2: return indirect ? index : --index;      // ,-R has none either
    case 0x3: address = index -= 2; break;            // ,--R
    case 0x4: address = index; break;                 // ,R
    case 0x5: address = index + i8(b); break;         // B,R
    case 0x6: address = index + i8(a); break;         // A,R
    case 0x8: address = index + i8(fetch()); break;   // d8,R
    case 0x9: address = index + fetch16(); break;     // d16,R
    case 0xB: address = index + d(); break;           // D,R
    case 0xC: address = from_pc(i8(fetch())); break;  // d8,PC
    case 0xD: address = from_pc(fetch16()); break;    // d16,PC
    case 0xF: address = fetch16(); break;             // d16
    // Nibbles 7, $A and $E give the register itself, with no indirection even if bit 4 is set.
    default: return index;
    }
    return indirect ? rd16(address) : address;
}

// Byte registers are widened with a zero high byte. A code that is not listed, $B among them,
// means DP, and `set_register` agrees.
u16 Cpu::register_value(int code) const {
    switch (code) {
    case 0x0: return d();
    case 0x1: return x;
    case 0x2: return y;
    case 0x3: return u;
    case 0x4: return s;
    case 0x5: return pc;
    case 0x8: return a;
    case 0x9: return b;
    case 0xA: return cc;
    default: return dp;
    }
}

// A byte register takes the low half: X = $1234 moved to A leaves $34. Writing code 5 is a jump.
void Cpu::set_register(int code, u16 value) {
    switch (code) {
    case 0x0: set_d(value); break;
    case 0x1: x = value; break;
    case 0x2: y = value; break;
    case 0x3: u = value; break;
    case 0x4: s = value; break;
    case 0x5: pc = value; break;
    case 0x8: a = base::low_byte(value); break;
    case 0x9: b = base::low_byte(value); break;
    case 0xA: cc = base::low_byte(value); break;
    default: dp = base::low_byte(value);
    }
}

// The stack grows downward, so the low byte goes first to leave the high byte at the lower
// address, where `pull16` looks for it.
void Cpu::push16(u16& stack, u16 value) {
    push(stack, base::low_byte(value));
    push(stack, base::high_byte(value));
}

u16 Cpu::pull16(u16& stack) {
    const u8 high = pull(stack);
    return base::make_word(high, pull(stack));
}

// PC goes first and CC last, which leaves CC on top for RTI. `pull_registers` must keep the exact
// reverse of this order. A full mask stacks 12 bytes.
void Cpu::push_registers(u16& stack, u16 other_stack, u8 mask) {
    if (mask & with_pc) push16(stack, pc);
    if (mask & with_other_stack) push16(stack, other_stack);
    if (mask & with_y) push16(stack, y);
    if (mask & with_x) push16(stack, x);
    if (mask & with_dp) push(stack, dp);
    if (mask & with_b) push(stack, b);
    if (mask & with_a) push(stack, a);
    if (mask & with_cc) push(stack, cc);
}

void Cpu::pull_registers(u16& stack, u16& other_stack, u8 mask) {
    if (mask & with_cc) cc = pull(stack);
    if (mask & with_a) a = pull(stack);
    if (mask & with_b) b = pull(stack);
    if (mask & with_dp) dp = pull(stack);
    if (mask & with_x) x = pull16(stack);
    if (mask & with_y) y = pull16(stack);
    if (mask & with_other_stack) other_stack = pull16(stack);
    if (mask & with_pc) pc = pull16(stack);
}

// A caller with an overflow to report must set V after this call. C and H are left alone.
u8 Cpu::nz8(u8 value) {
    set_flag(kNegative, bit(value, 7));
    set_flag(kZero, value == 0);
    set_flag(kOverflow, false);
    return value;
}

u16 Cpu::nz16(u16 value) {
    nz8(base::high_byte(value));
    // Replaces the Z of the high byte alone, which would call $0001 zero.
    set_flag(kZero, value == 0);
    return value;
}

// `left ^ right ^ sum` holds the carry into each bit, so bit 4 is the half carry. $7F + $01 = $80
// sets H and V but not C.
u8 Cpu::add8(u8 left, u8 right, bool with_carry) {
    const unsigned sum = left + right + (with_carry && flag(kCarry));
    const u8 result = nz8(base::low_byte(sum));
    set_flag(kHalfCarry, bit(left ^ right ^ sum, 4));
    set_flag(kOverflow, bit((left ^ sum) & (right ^ sum), 7));
    set_flag(kCarry, bit(sum, 8));
    return result;
}

// A borrow wraps the unsigned difference and so sets bit 8: $10 - $20 gives $F0 with C set. H
// keeps its old value.
u8 Cpu::sub8(u8 left, u8 right, bool with_borrow) {
    const unsigned difference = left - right - (with_borrow && flag(kCarry));
    const u8 result = nz8(base::low_byte(difference));
    set_flag(kOverflow, subtraction_overflows(left, right, difference, 7));
    set_flag(kCarry, bit(difference, 8));
    return result;
}

// The borrow comes from a comparison, since the result is cut to 16 bits. V ends up clear.
u16 Cpu::sub16(u16 left, u16 right) {
    set_flag(kCarry, left < right);
    return nz16(left - right);
}

bool Cpu::cond(int code) const {
    // N alone misleads after an overflow: $80 - $01 = $7F has N clear and V set, yet -128 is less
    // than 1.
    const bool less = flag(kNegative) != flag(kOverflow);
    // The conditions come in pairs; the odd one of each is the even one's opposite.
    bool odd_holds = false;  // BRN
    switch (code & 0x0E) {
    case 0x2: odd_holds = flag(kCarry) || flag(kZero); break;  // BLS
    case 0x4: odd_holds = flag(kCarry); break;                 // BCS
    case 0x6: odd_holds = flag(kZero); break;                  // BEQ
    case 0x8: odd_holds = flag(kOverflow); break;              // BVS
    case 0xA: odd_holds = flag(kNegative); break;              // BMI
    case 0xC: odd_holds = less; break;                         // BLT
    case 0xE: odd_holds = less || flag(kZero); break;          // BLE
    }
    // With Z set, BEQ (7) compares true with 1 and holds, while BNE (6) compares true with 0 and
    // fails.
    return odd_holds == bit(code, 0);
}

void Cpu::modify_memory(u8 opcode, Mode mode) {
    const u16 address = address_of(mode);
    switch (opcode & 0x0F) {
    case 0x1:
    case 0x2:
    case 0x5:
    case 0xB: break;                      // unassigned: the address is taken, and no more
    case 0xD: nz8(read(address)); break;  // TST
    case 0xE: pc = address; break;        // JMP
    // CLR comes this way too, so it reads the location before writing 0.
    default: write(address, modify(opcode, read(address)));
    }
}

// INC, DEC and TST leave C alone, so a loop can count with them while it carries between bytes.
u8 Cpu::modify(u8 opcode, u8 value) {
    switch (opcode & 0x0F) {
    case 0x0: return with_carry_out(-value, value != 0);                             // NEG
    case 0x3: return with_carry_out(~value, true);                                   // COM
    case 0x4: return with_carry_out(value >> 1, bit(value, 0));                      // LSR
    // The old C is read before `with_carry_out` replaces it: $01 with C set becomes $80, and C is
    // set again.
    case 0x6: return with_carry_out(value >> 1 | flag(kCarry) << 7, bit(value, 0));  // ROR
    case 0x7: return with_carry_out(i8(value) >> 1, bit(value, 0));                  // ASR
    case 0x8: return with_carry_out(value << 1, bit(value, 7));                      // ASL
    case 0x9: return with_carry_out(value << 1 | flag(kCarry), bit(value, 7));       // ROL
    case 0xA: return nz8(value - 1);                                                 // DEC
    case 0xC: return nz8(value + 1);                                                 // INC
    case 0xD: return nz8(value);                                                     // TST
    case 0xF: return with_carry_out(0, false);                                       // CLR
    default: return value;
    }
}

u8 Cpu::with_carry_out(unsigned result, bool carry_out) {
    set_flag(kCarry, carry_out);
    return nz8(base::low_byte(result));
}

// Bit 6 picks the accumulator, bits 5-4 the mode and the low nibble the operation: $E6 is B,
// indexed, LD.
void Cpu::accumulate(u8 opcode) {
    const auto mode = static_cast<Mode>(base::bits(opcode, 4, 2));
    u8& acc = bit(opcode, 6) ? b : a;
    switch (opcode & 0x0F) {
    case 0x0: acc = sub8(acc, operand8(mode), false); break;  // SUB
    case 0x1: sub8(acc, operand8(mode), false); break;        // CMP
    case 0x2: acc = sub8(acc, operand8(mode), true); break;   // SBC
    case 0x4: acc = nz8(acc & operand8(mode)); break;         // AND
    case 0x5: nz8(acc & operand8(mode)); break;               // BIT
    case 0x6: acc = nz8(operand8(mode)); break;               // LD
    case 0x7: store8(acc, mode); break;                       // ST
    case 0x8: acc = nz8(acc ^ operand8(mode)); break;         // EOR
    case 0x9: acc = add8(acc, operand8(mode), true); break;   // ADC
    case 0xA: acc = nz8(acc | operand8(mode)); break;         // OR
    case 0xB: acc = add8(acc, operand8(mode), false); break;  // ADD
    default: word_operation(opcode, mode);
    }
}

void Cpu::word_operation(u8 opcode, Mode mode) {
    // Dropping the mode bits folds four opcodes into one case: $9E becomes $8E, LDX.
    switch (opcode & 0xCF) {
    case 0x83: set_d(sub16(d(), operand16(mode))); break;  // SUBD
    case 0x8C: compare_x(operand16(mode)); break;          // CMPX
    case 0x8D:                                             // JSR; its immediate place is BSR's
        if (mode != immediate) call(address_of(mode));
        break;
    case 0x8E: x = nz16(operand16(mode)); break;     // LDX
    case 0x8F: store16(x, mode); break;              // STX
    case 0xC3: operand8(mode); break;                // ADDD
    case 0xCC: set_d(nz16(operand16(mode))); break;  // LDD
    case 0xCD: store16(d(), mode); break;            // STD
    case 0xCE: u = nz16(operand16(mode)); break;     // LDU
    case 0xCF: store16(u, mode); break;              // STU
    }
}

// With an immediate mode nothing is stored, no flag changes and no operand byte is taken.
void Cpu::store8(u8 value, Mode mode) {
    if (mode != immediate) write(address_of(mode), nz8(value));
}

// By reference, so that STX ,X++ stores the register as the addressing has left it.
void Cpu::store16(const u16& value, Mode mode) {
    if (mode == immediate) return;
    const u16 address = address_of(mode);
    wr16(address, nz16(value));
}

// An opcode without a case here takes no operand bytes and changes no register but `pc`.
void Cpu::miscellaneous(u8 opcode) {
    switch (opcode) {
    case kPage2:
    case kPage3: prefixed(opcode); break;
    // The offset is unsigned, but `pc` wraps at 16 bits, so $FFFD acts as -3.
    case 0x16: branch(true, fetch16()); break;        // LBRA
    case 0x17: call_relative(fetch16()); break;       // LBSR
    case 0x1A: cc |= fetch(); break;                  // ORCC
    case 0x1C: cc &= fetch(); break;                  // ANDCC
    case 0x1D: sign_extend(); break;                  // SEX
    case 0x1E: transfer(true); break;                 // EXG
    case 0x1F: transfer(false); break;                // TFR
    case 0x30: load_address(x); break;                // LEAX
    case 0x31: load_address(y); break;                // LEAY
    case 0x32: s = indexed_addr(); break;             // LEAS
    case 0x33: u = indexed_addr(); break;             // LEAU
    case 0x34: push_registers(s, u, fetch()); break;  // PSHS
    case 0x35: pull_registers(s, u, fetch()); break;  // PULS
    case 0x36: push_registers(u, s, fetch()); break;  // PSHU
    case 0x37: pull_registers(u, s, fetch()); break;  // PULU
    case 0x39: pc = pull16(s); break;                 // RTS
    case 0x3A: x += b; break;                         // ABX
    case 0x3B: return_from_interrupt(); break;        // RTI
    case 0x3D: multiply(); break;                     // MUL
    case 0x3F: software_interrupt(); break;           // SWI
    }
}

void Cpu::prefixed(u8 prefix) {
    cycles += kOpcodeCycles;
    const u8 opcode = fetch();
    if (opcode >> 4 == 0x2) return branch(cond(opcode), fetch16());

    // The mask ignores bit 6, so $8x and $Cx are immediate, $9x and $Dx direct.
    const bool is_immediate = (opcode & 0xB0) == 0x80, is_direct = (opcode & 0xB0) == 0x90;
    const u16 operand = is_immediate ? fetch16() : is_direct ? operand16(direct) : 0;
    const int nibble = opcode & 0x0F;
    if (prefix == kPage2 && nibble == 0xE && !is_immediate) {
        y = nz16(operand);  // LDY
        return;
    }
    const u16 compared = nibble == 0x3 ? d() : nibble == 0xC ? y : nibble == 0xE ? s : u;
    const u16 difference = sub16(compared, operand);
    // Has to follow `sub16`, which clears V.
    set_flag(kOverflow, subtraction_overflows(compared, operand, difference, 15));
}

void Cpu::call(u16 target) {
    push16(s, pc);
    pc = target;
}

// The two widths may differ: EXG A,X with A = $12 and X = $3456 leaves A = $56 and X = $0012.
void Cpu::transfer(bool exchange) {
    const u8 postbyte = fetch();
    const int from = postbyte >> 4, to = postbyte & 0x0F;
    const u16 moved = register_value(from);
    if (exchange) set_register(from, register_value(to));
    set_register(to, moved);
}

// LEAX ,X++ leaves X unchanged: addressing steps it from $1000 to $1002, then the returned $1000
// is assigned over it.
void Cpu::load_address(u16& index) {
    index = indexed_addr();
    set_flag(kZero, index == 0);
}

void Cpu::sign_extend() {
    a = bit(b, 7) ? 0xFF : 0x00;
    set_flag(kNegative, bit(b, 7));
    set_flag(kZero, b == 0);
}

// The largest product, $FE01, fits in D. C copies bit 7 of the low byte, so adding C to A rounds
// the high byte.
void Cpu::multiply() {
    set_d(a * b);
    set_flag(kZero, d() == 0);
    set_flag(kCarry, bit(b, 7));
}

void Cpu::software_interrupt() {
    // E is set before the push, so that the stacked CC tells RTI to pull everything; the masks
    // come after it, so that the stacked CC keeps the old ones.
    cc |= kEntire;
    push_registers(s, u, with_all);
    cc |= kIrqMask | kFirqMask;
    pc = rd16(kSwiVector);
}

void Cpu::return_from_interrupt() {
    // CC has to come back first, because its E bit decides how much more is pulled.
    cc = pop_s();
    pull_registers(s, u, flag(kEntire) ? with_all & ~with_cc : with_pc);
}

}  // namespace cpu6809
