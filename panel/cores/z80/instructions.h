// The unprefixed instructions. Those that take an `Index` serve behind DD and FD too, where the
// prefix adds its own four T-states. Each returns the T-states that it took.
#pragma once

#include <utility>

#include "panel/cores/z80/alu.h"
#include "panel/cores/z80/operands.h"

namespace z80 {

template <int To, int From, Index X>
int ld_r_r(Z80& cpu) {
    // Beside (IX+d), H and L are themselves again.
    const Operand<To, From == kMemory ? Index::hl : X> to(cpu);
    const Operand<From, To == kMemory ? Index::hl : X> from(cpu);
    to.set(from.get());
    return 4 + to.kCost + from.kCost;
}

template <int R, Index X>
int ld_r_n(Z80& cpu) {
    // Built before n is read, because in LD (IX+d),n the displacement comes first.
    const Operand<R, X> to(cpu);
    to.set(next_byte(cpu));
    return to.kDisplaced ? 15 : 7 + to.kCost;  // the address is added up while n arrives
}

template <int P>
int ld_a_at_rr(Z80& cpu) {
    cpu.a = cpu.read(pair(cpu, P));
    return 7;
}

template <int P>
int ld_at_rr_a(Z80& cpu) {
    cpu.write(pair(cpu, P), cpu.a);
    return 7;
}

inline int ld_a_at_nn(Z80& cpu) {
    cpu.a = cpu.read(next_word(cpu));
    return 13;
}

inline int ld_at_nn_a(Z80& cpu) {
    cpu.write(next_word(cpu), cpu.a);
    return 13;
}

template <int P, Index X>
int ld_rr_nn(Z80& cpu) {
    pair<X>(cpu, P) = next_word(cpu);
    return 10;
}

template <Index X>
int ld_hl_at_nn(Z80& cpu) {
    index_register<X>(cpu) = read_word(cpu, next_word(cpu));
    return 16;
}

template <Index X>
int ld_at_nn_hl(Z80& cpu) {
    write_word(cpu, next_word(cpu), index_register<X>(cpu));
    return 16;
}

template <Index X>
int ld_sp_hl(Z80& cpu) {
    cpu.sp = index_register<X>(cpu);
    return 6;
}

/// On the stack's instructions, AF takes the number of SP.
inline constexpr int kPairAf = 3;

template <int P, Index X>
int push_rr(Z80& cpu) {
    push(cpu, P == kPairAf ? cpu.af() : pair<X>(cpu, P));
    return 11;
}

template <int P, Index X>
int pop_rr(Z80& cpu) {
    if (P == kPairAf) {
        cpu.set_af(pop(cpu));
    } else {
        pair<X>(cpu, P) = pop(cpu);
    }
    return 10;
}

inline int ex_af(Z80& cpu) {
    // The inner exchange stores the current AF and hands back the old alternate, which `set_af`
    // then splits.
    cpu.set_af(std::exchange(cpu.af_alt, cpu.af()));
    return 4;
}

inline int exx(Z80& cpu) {
    std::swap(cpu.bc, cpu.bc_alt);
    std::swap(cpu.de, cpu.de_alt);
    std::swap(cpu.hl, cpu.hl_alt);
    return 4;
}

inline int ex_de_hl(Z80& cpu) {
    std::swap(cpu.de, cpu.hl);
    return 4;
}

template <Index X>
int ex_at_sp_hl(Z80& cpu) {
    // The old word is read before anything is written, and SP does not move.
    write_word(cpu, cpu.sp, std::exchange(index_register<X>(cpu), read_word(cpu, cpu.sp)));
    return 19;
}

template <int Operation, int R, Index X>
int alu_r(Z80& cpu) {
    const Operand<R, X> operand(cpu);
    accumulate<Operation>(cpu, operand.get());
    return 4 + operand.kCost;
}

template <int Operation>
int alu_n(Z80& cpu) {
    accumulate<Operation>(cpu, next_byte(cpu));
    return 7;
}

template <Sense S, int R, Index X>
int count_r(Z80& cpu) {
    // One operand serves both the read and the write, so a displacement is fetched only once.
    const Operand<R, X> operand(cpu);
    operand.set(count<S>(cpu, operand.get()));
    return (operand.kInMemory ? 8 : 4) + operand.kCost;
}

template <Sense S, int P, Index X>
int count_rr(Z80& cpu) {
    pair<X>(cpu, P) += S == Sense::add ? 1 : -1;
    return 6;
}

// Bits in `kept` come from `before`, the rest from the operation just run; callers save F ahead of
// it.
inline void restore_flags(Z80& cpu, u8 before, u8 kept) {
    cpu.f = (before & kept) | (cpu.f & ~kept);
}

template <int P, Index X>
int add_hl_rr(Z80& cpu) {
    const u8 before = cpu.f;
    u16& hl = index_register<X>(cpu);
    // `sum` sets every flag, so sign, zero and parity are put back below. Half carry comes out of
    // bit 11: $0FFF + 1 sets it.
    hl = sum<Sense::add>(cpu, hl, pair<X>(cpu, P));
    restore_flags(cpu, before, kSignZeroParity);
    return 11;
}

/// RLCA, RRCA, RLA and RRA.
template <int Operation>
int rotate_a(Z80& cpu) {
    const u8 before = cpu.f;
    cpu.a = shift(cpu, Operation, cpu.a);
    restore_flags(cpu, before, kSignZeroParity);
    return 4;
}

inline int daa(Z80& cpu) {
    // A digit is corrected if it passed nine or carried. $15 + $27 gives $3C, and 6 more makes
    // $42; $99 + 1 gives $9A, where adding $66 leaves $00 with carry.
    const bool low = cpu.f & kHalfCarry || (cpu.a & 0x0F) > 9;
    const bool high = cpu.f & kCarry || cpu.a > 0x99;
    const int correction = (low ? 0x06 : 0) + (high ? 0x60 : 0);
    const u8 result = cpu.f & kSubtract ? cpu.a - correction : cpu.a + correction;
    cpu.f = kLogicFlags[result] | ((cpu.a ^ result) & kHalfCarry) | (cpu.f & kSubtract) |
            flag_if(high, kCarry);
    // A is stored last because the half carry above compares its old bit 4 with the new one.
    cpu.a = result;
    return 4;
}

inline int cpl(Z80& cpu) {
    cpu.a = ~cpu.a;
    cpu.f = (cpu.f & (kSignZeroParity | kCarry)) | (cpu.a & kCopies) | kHalfCarry | kSubtract;
    return 4;
}

inline int scf(Z80& cpu) {
    cpu.f = (cpu.f & kSignZeroParity) | (cpu.a & kCopies) | kCarry;
    return 4;
}

inline int ccf(Z80& cpu) {
    // Half carry takes the old carry as carry is inverted.
    cpu.f = (cpu.f & kSignZeroParity) | (cpu.a & kCopies) | (cpu.f & kCarry ? kHalfCarry : kCarry);
    return 4;
}

inline int jr_if(Z80& cpu, bool taken) {
    // Read even if the jump is not taken, to move PC past it. The jump counts from there: -2 in a
    // JR at $1000 leads from $1002 back to $1000.
    const i8 displacement = next_displacement(cpu);
    if (!taken) return 7;
    cpu.pc += displacement;
    return 12;
}

inline int jp_if(Z80& cpu, bool taken) {
    const u16 target = next_word(cpu);
    if (taken) cpu.pc = target;
    return 10;
}

inline int call_if(Z80& cpu, bool taken) {
    // Reading the target first leaves PC at the next instruction, which is where the callee has to
    // return.
    const u16 target = next_word(cpu);
    if (!taken) return 10;
    call(cpu, target);
    return 17;
}

inline int ret(Z80& cpu) {
    cpu.pc = pop(cpu);
    return 10;
}

inline int ret_if(Z80& cpu, bool taken) { return taken ? 1 + ret(cpu) : 5; }

template <auto branch>
int always(Z80& cpu) {
    return branch(cpu, true);
}

template <auto branch, int Condition>
int conditional(Z80& cpu) {
    return branch(cpu, holds(cpu, Condition));
}

inline int djnz(Z80& cpu) {
    // This lowers B and leaves C and the flags alone. B = 0 wraps to $FF, so the loop runs 256
    // times.
    cpu.bc -= 0x100;
    return 1 + jr_if(cpu, high_byte(cpu.bc) != 0);
}

template <Index X>
int jp_hl(Z80& cpu) {
    cpu.pc = index_register<X>(cpu);
    return 4;
}

template <u16 Address>
int rst(Z80& cpu) {
    call(cpu, Address);
    return 11;
}

inline int in_a_n(Z80& cpu) {
    // A supplies the upper half of the port: A = $12 and n = $34 read port $1234. Flags do not
    // change.
    cpu.a = cpu.in(make_word(cpu.a, next_byte(cpu)));
    return 11;
}

inline int out_n_a(Z80& cpu) {
    // Formed even when `out` is unbound, since reading n is what moves PC past it.
    const u16 port = make_word(cpu.a, next_byte(cpu));
    if (cpu.out) cpu.out(port, cpu.a);
    return 11;
}

inline int nop(Z80&) { return 4; }

inline int halt(Z80& cpu) {
    // `step` idles from here on until an accepted interrupt, an NMI or a reset clears this.
    cpu.halted = true;
    return 4;
}

inline int di(Z80& cpu) {
    cpu.iff1 = cpu.iff2 = false;
    return 4;
}

inline int ei(Z80& cpu) {
    cpu.iff1 = cpu.iff2 = true;
    // The next step lowers this to 1 and the one after to 0, so an interrupt offered right after
    // the instruction behind EI is still refused.
    if (cpu.has_ei_delay) cpu.ei_delay = 2;
    return 4;
}

}  // namespace z80
