/*
 * Interprets instructions one at a time: step() fetches an opcode at PC, execute() picks its
 * handler, and the handler decodes its operands from the bytes that follow. Decoding moves PC and
 * may change other registers, so an operand is decoded once and the resulting Operand serves for
 * both reading and writing back. Arithmetic goes through a few helpers that set the condition
 * codes in psl, which the branches test later. Errors don't throw: halt() sets a flag that the
 * decoding and the handlers check before they store anything.
 */
#include "single/vax/cpu.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/bits.h"

namespace vax {
namespace {

constexpr std::string_view kUnimplemented = "unimplemented VAX opcode - halted (subset core)";

/// The high four bits of an operand specifier; 0 to 3 are short literals.
enum Mode {
    // The numbers are the specifier's own bits, so the order matters: in_memory() computes with
    // the displacement modes, 10 to 15.
    index_mode = 4,
    register_mode,
    register_deferred,
    autodecrement,
    autoincrement,
    autoincrement_deferred,
    byte_displacement,  // from here on in pairs, plain and deferred: byte, word, longword
};

template <class T>
constexpr u32 sign_extended(u32 value) {
    // Narrowing to the signed type and widening again copies the sign upwards: as a byte, 0x80
    // becomes 0xFFFFFF80.
    return static_cast<std::make_signed_t<T>>(value);
}

}  // namespace

// Nothing is rolled back: PC and registers that decoding has already moved stay as they are.
void Cpu::halt(std::string_view reason) {
    halted = true;
    halt_reason = reason;
}

// Operands

u32 Cpu::fetch(int size) {
    const u32 value = ram.read(regs[pc], size);
    regs[pc] += size;
    return value;
}

i32 Cpu::fetch_displacement(int size) {
    // Moves the sign bit up to bit 31, then shifts back arithmetically. The byte 0xFE becomes
    // 0xFE000000 and then -2; a longword is shifted by 0.
    const int unused_bits = 32 - 8 * size;
    return static_cast<i32>(fetch(size) << unused_bits) >> unused_bits;
}

// Reads the value at once, even for an operand that will only be written or whose address alone is
// wanted.
Operand Cpu::at(u32 address, int size) const {
    return {.value = ram.read(address, size), .address = address, .has_address = true};
}

Operand Cpu::operand_full(int size) {
    const u8 specifier = fetch(1);
    const int mode = specifier >> 4, n = specifier & 0xF;
    // The two high bits are zero, so the specifier byte is the literal itself: 0x2A means 42. With
    // neither register nor address, a store to it does nothing.
    if (mode < index_mode) return {.value = specifier};
    if (mode == register_mode) return {.value = regs[n], .reg = n};
    return in_memory(mode, n, size);
}

Operand Cpu::in_memory(int mode, int n, int size) {
    // A reference, so changes made while decoding show at once; with n equal to pc it also follows
    // each fetch.
    u32& rn = regs[n];
    switch (mode) {
    case index_mode: return indexed(n, size);
    case register_deferred: return at(rn, size);
    case autodecrement: return at(rn -= size, size);
    case autoincrement:
        if (n == pc) return {.value = fetch(size)};  // an immediate
        // The old register value is the address; the register then moves on by the operand's size.
        // The deferred form below steps by 4 instead, the size of the pointer it reads, and with
        // PC that pointer comes from the instruction itself.
        return at(std::exchange(rn, rn + size), size);
    case autoincrement_deferred: return at(ram.read(std::exchange(rn, rn + 4), 4), size);
    }
    // The displacement comes first, so that PC counts from the byte after it.
    const i32 displacement = fetch_displacement(1 << (mode - byte_displacement) / 2);
    // Mode 12 gives 1 << (12 - 10) / 2, a displacement of 2 bytes; modes 10 and 14 give 1 and 4.
    const u32 address = rn + displacement;
    // The odd modes 11, 13 and 15 take the longword at the computed address as the operand's
    // address.
    const bool deferred = mode & 1;
    return at(deferred ? ram.read(address, 4) : address, size);
}

// Looks at the next specifier without consuming it. An index on an index is refused, which also
// keeps a run of such bytes from recursing through operand_full().
Operand Cpu::indexed(int n, int size) {
    if (ram.read(regs[pc], 1) >> 4 == index_mode) {
        halt(kUnimplemented);
        return {};
    }
    // The base is decoded first, so the index register is read after any change the base made to
    // it. With base 0x1000, size 4 and an index of 3, the operand lies at 0x100C.
    const u32 base = operand_full(size).target();
    return at(base + size * regs[n], size);
}

void Cpu::store_operand(const Operand& operand, u32 value, int size) {
    if (operand.reg >= 0) {
        // Size 1 gives mask 0xFF, so a byte store of 0x12 into 0xAABBCCDD leaves 0xAABBCC12. Size
        // 4 shifts by 0 and replaces the whole register.
        const u32 mask = ~0u >> (32 - 8 * size);
        regs[operand.reg] = (regs[operand.reg] & ~mask) | (value & mask);
    } else if (operand.has_address) {
        ram.write(operand.address, value, size);
    }
}

/// Decodes one operand of each type, left to right. A bad specifier ends the instruction there.
template <class... Types, class Action>
void Cpu::with_operands(Action action) {
    // Braces guarantee evaluation from left to right, which function arguments would not. The
    // order matters because one operand's autoincrement is visible to the next.
    const std::array operands{(halted ? Operand{} : operand_full(sizeof(Types)))...};
    if (!halted) std::apply(action, operands);
}

// Condition codes

void Cpu::set_nz(u32 value) {
    // The sign is taken from bit 31, so narrower values must be sign-extended first.
    base::set_bits(psl, negative, base::bit(value, 31));
    base::set_bits(psl, zero, value == 0);
}

u32 Cpu::add_cc(u32 a, u32 b, bool carry_in) {
    const u64 wide = u64{a} + b + carry_in;
    const u32 sum = static_cast<u32>(wide);
    set_nz(sum);
    // Overflow means that both inputs have the same sign and the sum has the other: 0x7FFFFFFF + 1
    // sets V and N but not C.
    base::set_bits(psl, overflow, base::bit(~(a ^ b) & (a ^ sum), 31));
    base::set_bits(psl, carry, wide != sum);
    return sum;
}

u32 Cpu::sub_cc(u32 a, u32 b, bool borrow_in) {
    // Computes a + ~b + 1, or without the 1 when there is a borrow. The carry out is then the
    // opposite of a borrow, hence the flip: 3 - 5 gives 0xFFFFFFFE with no carry, and C ends up
    // set.
    const u32 difference = add_cc(a, ~b, !borrow_in);
    psl ^= carry;
    return difference;
}

/// N and Z from the value, V cleared, C kept.
template <class T>
u32 Cpu::moved(u32 value) {
    // Only the flags see the extended value; the caller gets its value back unchanged.
    set_nz(sign_extended<T>(value));
    psl &= ~overflow;
    return value;
}

/// The same with C cleared.
template <class T>
u32 Cpu::tested(u32 value) {
    psl &= ~carry;
    return moved<T>(value);
}

// Instructions

void Cpu::push(u32 value) { ram.write(regs[sp] -= 4, value, 4); }

// SP points at the last longword pushed, so this reads first and then moves SP up, the reverse of
// push().
u32 Cpu::pop() { return ram.read(std::exchange(regs[sp], regs[sp] + 4), 4); }

void Cpu::branch(bool taken, int displacement_size) {
    // Fetched even when the branch is not taken, or the displacement would be executed as an
    // opcode. It counts from the byte after itself: at 0x200, BRB with 0xFE goes to 0x202 - 2,
    // back to itself.
    const i32 displacement = fetch_displacement(displacement_size);
    if (taken) regs[pc] += displacement;
}

void Cpu::jump(bool to_subroutine) {
    with_operands<u32>([&](const Operand& destination) {
        // The operand is already decoded, so PC is the return address that RSB pops, and the
        // target is unaffected by the change to SP.
        if (to_subroutine) push(regs[pc]);
        regs[pc] = destination.target();
    });
}

void Cpu::push_long() {
    with_operands<u32>([&](const Operand& source) { push(tested(source.value)); });
}

template <class T>
void Cpu::move() {
    with_operands<T, T>([&](const Operand& source, const Operand& destination) {
        store_operand(destination, moved<T>(source.value), sizeof(T));
    });
}

template <class T>
void Cpu::move_address() {
    // T affects only how the source is decoded, such as the scale of an index or the step of an
    // autoincrement. The address stored is a longword for every T.
    with_operands<T, u32>([&](const Operand& source, const Operand& destination) {
        store_operand(destination, moved(source.target()), 4);
    });
}

template <class T>
void Cpu::clear() {
    with_operands<T>(
        [&](const Operand& destination) { store_operand(destination, tested(0), sizeof(T)); });
}

template <class T>
void Cpu::test() {
    with_operands<T>([&](const Operand& source) { tested<T>(source.value); });
}

/// INC and DEC. Either overflows between the sign bit alone and the number below it.
template <class T>
void Cpu::count(int step) {
    with_operands<T>([&](const Operand& counter) {
        const T before = static_cast<T>(counter.value), after = static_cast<T>(before + step);
        store_operand(counter, moved<T>(after), sizeof(T));
        // Must follow moved(), which clears V. INCB overflows when 0x7F becomes 0x80, DECB when
        // 0x80 becomes 0x7F.
        if ((step > 0 ? after : before) == base::kSignBit<T>) psl |= overflow;
    });
}

void Cpu::negate() {
    with_operands<u32, u32>([&](const Operand& source, const Operand& destination) {
        store_operand(destination, sub_cc(0, source.value, false), 4);
    });
}

void Cpu::complement() {
    with_operands<u32, u32>([&](const Operand& source, const Operand& destination) {
        store_operand(destination, moved(~source.value), 4);
    });
}

void Cpu::compare() {
    // The difference is dropped and the flags remain. For 0x80000000 against 1 it is 0x7FFFFFFF,
    // with N clear and V set, so less() still reports the first as smaller.
    with_operands<u32, u32>(
        [&](const Operand& a, const Operand& b) { sub_cc(a.value, b.value, false); });
}

void Cpu::bit_test() {
    with_operands<u32, u32>(
        [&](const Operand& mask, const Operand& source) { moved(mask.value & source.value); });
}

/// The first operand acts on the second, and the result replaces that or goes to a third.
template <Cpu::Operation operation, int OperandCount, class First>
void Cpu::binary() {
    with_operands<First, u32>([&](const Operand& first, const Operand& second) {
        // A third operand is decoded here, after the first two, so it can halt on its own; the
        // check below then stops before flags or destination change.
        const Operand destination = OperandCount == 3 ? operand_full(4) : second;
        if (halted) return;
        // Checked before the call, since divide() would otherwise divide by zero in C++.
        if (operation == &Cpu::divide && first.value == 0) {
            return halt(OperandCount == 3 ? "DIVL3 by zero - halted" : "DIVL2 by zero - halted");
        }
        store_operand(destination, (this->*operation)(first.value, second.value), 4);
    });
}

u32 Cpu::bit_set(u32 mask, u32 value) { return moved(value | mask); }

u32 Cpu::bit_clear(u32 mask, u32 value) { return moved(value & ~mask); }

u32 Cpu::exclusive_or(u32 mask, u32 value) { return moved(value ^ mask); }

u32 Cpu::multiply(u32 a, u32 b) { return tested(a * b); }

u32 Cpu::divide(u32 divisor, u32 dividend) {
    // The most negative number divided by -1 does not fit, and comes back as it was.
    const i64 quotient = i64{static_cast<i32>(dividend)} / static_cast<i32>(divisor);
    // The division is done in 64 bits because -2147483648 / -1 overflows 32. V is set afterwards,
    // since tested() clears it.
    const u32 result = tested(static_cast<u32>(quotient));
    if (quotient != static_cast<i32>(result)) psl |= overflow;
    return result;
}

u32 Cpu::arithmetic_shift(u32 count, u32 value) {
    // The count is a signed byte, and a negative one shifts right: 0xFE turns -8 into -2. Shifts
    // of 32 or more are undefined in C++, so right shifts stop at 31, leaving copies of the sign,
    // and left ones give 0.
    const int left = static_cast<i8>(count);
    if (left < 0) return tested(static_cast<i32>(value) >> std::min(-left, 31));
    return tested(left < 32 ? value << left : 0);
}

u32 Cpu::rotate(u32 count, u32 value) {
    // The remainder also handles negative counts: 0xFF gives 31 to the left, which is one to the
    // right.
    const u32 result = moved(std::rotl(value, count % 32));
    base::set_bits(psl, carry, result & 1);
    return result;
}

bool Cpu::step() {
    if (halted) return false;
    // Counted before execution, so an instruction that halts counts too. The desk compares this
    // number to decide whether to redraw.
    ++instructions;
    execute(static_cast<u8>(fetch(1)));
    return !halted;
}

void Cpu::execute(u8 opcode) {
    switch (opcode) {
    case 0x00: return halt(kHalt);                          // HALT
    case 0x01: return;                                      // NOP
    case 0x05: regs[pc] = pop(); return;                    // RSB
    case 0x11: return branch(true);                         // BRB
    case 0x12: return branch(!flag(zero));                  // BNEQ
    case 0x13: return branch(flag(zero));                   // BEQL
    case 0x14: return branch(!less() && !flag(zero));       // BGTR
    case 0x15: return branch(less() || flag(zero));         // BLEQ
    case 0x16: return jump(true);                           // JSB
    case 0x17: return jump(false);                          // JMP
    case 0x18: return branch(!less());                      // BGEQ
    case 0x19: return branch(less());                       // BLSS
    case 0x1A: return branch(!flag(carry) && !flag(zero));  // BGTRU
    case 0x1B: return branch(flag(carry) || flag(zero));    // BLEQU
    case 0x1C: return branch(!flag(overflow));              // BVC
    case 0x1D: return branch(flag(overflow));               // BVS
    case 0x1E: return branch(!flag(carry));                 // BGEQU
    case 0x1F: return branch(flag(carry));                  // BLSSU
    case 0x31: return branch(true, 2);                      // BRW

    case 0x90: return move<u8>();           // MOVB
    case 0xB0: return move<u16>();          // MOVW
    case 0xD0: return move<u32>();          // MOVL
    case 0x94: return clear<u8>();          // CLRB
    case 0xB4: return clear<u16>();         // CLRW
    case 0xD4: return clear<u32>();         // CLRL
    case 0x95: return test<u8>();           // TSTB
    case 0xB5: return test<u16>();          // TSTW
    case 0xD5: return test<u32>();          // TSTL
    case 0x96: return count<u8>(+1);        // INCB
    case 0xB6: return count<u16>(+1);       // INCW
    case 0xD6: return count<u32>(+1);       // INCL
    case 0x97: return count<u8>(-1);        // DECB
    case 0xB7: return count<u16>(-1);       // DECW
    case 0xD7: return count<u32>(-1);       // DECL
    case 0x9E: return move_address<u8>();   // MOVAB
    case 0xAE: return move_address<u16>();  // MOVAW
    case 0xDE: return move_address<u32>();  // MOVAL
    case 0xDD: return push_long();          // PUSHL

    case 0xC0: return binary<&Cpu::add, 2>();                   // ADDL2
    case 0xC1: return binary<&Cpu::add, 3>();                   // ADDL3
    case 0xC2: return binary<&Cpu::subtract, 2>();              // SUBL2
    case 0xC3: return binary<&Cpu::subtract, 3>();              // SUBL3
    case 0xC4: return binary<&Cpu::multiply, 2>();              // MULL2
    case 0xC5: return binary<&Cpu::multiply, 3>();              // MULL3
    case 0xC6: return binary<&Cpu::divide, 2>();                // DIVL2
    case 0xC7: return binary<&Cpu::divide, 3>();                // DIVL3
    case 0xC8: return binary<&Cpu::bit_set, 2>();               // BISL2
    case 0xC9: return binary<&Cpu::bit_set, 3>();               // BISL3
    case 0xCA: return binary<&Cpu::bit_clear, 2>();             // BICL2
    case 0xCB: return binary<&Cpu::bit_clear, 3>();             // BICL3
    case 0xCC: return binary<&Cpu::exclusive_or, 2>();          // XORL2
    case 0xCD: return binary<&Cpu::exclusive_or, 3>();          // XORL3
    case 0xD8: return binary<&Cpu::add_with_carry, 2>();        // ADWC
    case 0xD9: return binary<&Cpu::subtract_with_carry, 2>();   // SBWC
    case 0x78: return binary<&Cpu::arithmetic_shift, 3, u8>();  // ASHL
    case 0xDA: return binary<&Cpu::rotate, 3, u8>();            // ROTL
    case 0xCE: return negate();                                 // MNEGL
    case 0xD2: return complement();                             // MCOML
    case 0xD1: return compare();                                // CMPL
    case 0xD3: return bit_test();                               // BITL
    default: return halt(kUnimplemented);
    }
}

}  // namespace vax
