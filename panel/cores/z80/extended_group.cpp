/*
 * Runs the opcodes behind the ED prefix. `extended_group` fetches the second opcode byte, picks
 * out the irregular ones by value, and sorts the rest by their bit fields into block instructions
 * and the quarter where x is 1; whatever is left does nothing. The handlers work on the `Z80`
 * passed to them, and the costs returned include the prefix. A repeating block instruction keeps
 * its progress in the registers and flags alone, and goes on by moving PC back to its own prefix.
 */
#include "panel/cores/z80/alu.h"
#include "panel/cores/z80/operands.h"
#include "panel/cores/z80/prefixed.h"

namespace z80 {
namespace {

constexpr int kNoOperation = 8;

void set_loaded_flags(Z80& cpu, u8 value) { cpu.f = kLogicFlags[value] | (cpu.f & kCarry); }

int in_r_c(Z80& cpu, int r) {
    const u8 value = cpu.in(cpu.bc);
    set_loaded_flags(cpu, value);
    if (r != kMemory) set_register(cpu, r, value);
    return 12;
}

int out_c_r(Z80& cpu, int r) {
    // `out` has no default binding, unlike `in`, so it is tested before the call. Register number
    // 6 sends zero.
    if (cpu.out) cpu.out(cpu.bc, r == kMemory ? 0 : get_register(cpu, r));
    return 12;
}

/// ADC HL,rr and SBC HL,rr.
template <Sense S>
int carry_hl_rr(Z80& cpu, int p) {
    cpu.hl = sum<S>(cpu, cpu.hl, pair(cpu, p), cpu.f & kCarry);
    return 15;
}

int ld_rr_at_nn(Z80& cpu, int p) {
    pair(cpu, p) = read_word(cpu, next_word(cpu));
    return 20;
}

int ld_at_nn_rr(Z80& cpu, int p) {
    write_word(cpu, next_word(cpu), pair(cpu, p));
    return 20;
}

int neg(Z80& cpu) {
    // The type is spelled out because the literal 0 is an int and would clash with A in deduction.
    // $80 stays $80 and sets overflow.
    cpu.a = sum<Sense::subtract, u8>(cpu, 0, cpu.a);
    return 8;
}

/// RETI is the same to the processor; only peripherals tell them apart.
int retn(Z80& cpu) {
    cpu.pc = pop(cpu);
    cpu.iff1 = cpu.iff2;
    return 14;
}

int im(Z80& cpu, int y) {
    constexpr int kModes[] = {0, 0, 1, 2};
    cpu.im = kModes[y % 4];
    return 8;
}

int ld_special_a(Z80& cpu, u8& special) {
    special = cpu.a;
    return 9;
}

int ld_a_special(Z80& cpu, u8 special) {
    cpu.a = special;
    // Parity reports IFF2, which lets a program read the saved interrupt state.
    cpu.f = result_flags(special) | flag_if(cpu.iff2, kParity) | (cpu.f & kCarry);
    return 9;
}

/// RLD and RRD: the low digit of A and the two at (HL) move round by one.
int rotate_digits(Z80& cpu, bool left) {
    const u8 value = cpu.read(cpu.hl);
    const u8 digit = cpu.a & 0x0F;
    // With A = $12 and $34 in memory, RLD leaves $13 and $42, and RRD leaves $14 and $23.
    cpu.write(cpu.hl, left ? value << 4 | digit : digit << 4 | value >> 4);
    cpu.a = (cpu.a & 0xF0) | (left ? value >> 4 : value & 0x0F);
    set_loaded_flags(cpu, cpu.a);
    return 18;
}

// One round of each block instruction, on the byte at HL. True while there is more to do.

bool block_load(Z80& cpu, int direction) {
    cpu.write(cpu.de, cpu.read(cpu.hl));
    cpu.de += direction;
    // BC is counted before it is tested, so in the repeating form zero on entry means 65,536
    // rounds.
    const bool more = --cpu.bc != 0;
    cpu.f = (cpu.f & (kSign | kZero | kCarry)) | flag_if(more, kParity);
    return more;
}

bool block_compare(Z80& cpu, int) {
    const u8 carry = cpu.f & kCarry;
    const u8 difference = sum<Sense::subtract>(cpu, cpu.a, cpu.read(cpu.hl));
    const bool more = --cpu.bc != 0;
    // The comparison set every flag, so carry is put back, and parity now says that BC is not
    // zero.
    cpu.f = (cpu.f & ~(kParity | kCarry)) | flag_if(more, kParity) | carry;
    return more && difference != 0;
}

bool count_down_b(Z80& cpu) {
    cpu.bc -= 0x100;
    const bool more = high_byte(cpu.bc) != 0;
    cpu.f = kSubtract | flag_if(!more, kZero);
    return more;
}

bool block_in(Z80& cpu, int) {
    cpu.write(cpu.hl, cpu.in(cpu.bc));
    return count_down_b(cpu);
}

bool block_out(Z80& cpu, int) {
    // B is counted down before the port is addressed; `block_in` does it after.
    const bool more = count_down_b(cpu);
    if (cpu.out) cpu.out(cpu.bc, cpu.read(cpu.hl));
    return more;
}

/// A repeating form runs itself again, so interrupts get in between its rounds.
int block(Z80& cpu, Fields op) {
    static constexpr std::array kRounds = {block_load, block_compare, block_in, block_out};
    const int direction = op.q ? -1 : 1;
    const bool repeats = op.p == 3;
    const bool more = kRounds[op.z](cpu, direction);
    cpu.hl += direction;
    if (!repeats || !more) return 16;
    // Back over both opcode bytes, to run the next round as a new step: LDIR with BC = 3 takes 21
    // + 21 + 16 T-states.
    cpu.pc -= 2;
    return 21;
}

}  // namespace

int extended_group(Z80& cpu) {
    const u8 opcode = next_opcode(cpu);
    switch (opcode) {
    case 0x44: return neg(cpu);
    case 0x45:
    case 0x4D: return retn(cpu);
    case 0x47: return ld_special_a(cpu, cpu.i);
    case 0x4F: return ld_special_a(cpu, cpu.r);
    case 0x57: return ld_a_special(cpu, cpu.i);
    case 0x5F: return ld_a_special(cpu, cpu.r);
    case 0x67: return rotate_digits(cpu, false);
    case 0x6F: return rotate_digits(cpu, true);
    }

    const Fields op(opcode);
    if (op.x == 2 && op.y >= 4 && op.z < 4) return block(cpu, op);
    if (op.x != 1) return kNoOperation;
    switch (op.z) {
    case 0: return in_r_c(cpu, op.y);
    case 1: return out_c_r(cpu, op.y);
    case 2:
        return op.q ? carry_hl_rr<Sense::add>(cpu, op.p) : carry_hl_rr<Sense::subtract>(cpu, op.p);
    case 3: return op.q ? ld_rr_at_nn(cpu, op.p) : ld_at_nn_rr(cpu, op.p);
    case 6: return im(cpu, op.y);
    default: return kNoOperation;
    }
}

}  // namespace z80
