// What the 65C816's instructions do, once the operand has been found.
#pragma once

#include <utility>

#include "panel/cores/wdc65816/addressing.h"

namespace wdc65816 {

/// `A` is the accumulator's width and `I` that of the index registers, each u8 or u16.
template <class A, class I>
struct Operations : Addressing {
    template <u8 opcode>
    void execute();

    A a() const { return static_cast<A>(cpu.a); }
    I x() const { return static_cast<I>(cpu.x); }
    I y() const { return static_cast<I>(cpu.y); }

    // Operands at the accumulator's width and at the index width.
    A data(u32 address) { return read_op<A>(address); }
    I index(u32 address) { return read_op<I>(address); }

    bool flag(Flag mask) const { return cpu.p & mask; }
    void set(Flag mask, bool on) { base::set_bits(cpu.p, mask, on); }

    template <class T>
    T set_nz(T value) {
        set(negative, value & base::kSignBit<T>);
        set(zero, value == 0);
        return value;
    }

    /// For the transfers whose width is the register's own.
    template <class T>
    void load(T& target, T value) {
        target = set_nz(value);
    }
    void lda(A value) { cpu.a = (sizeof(A) == 1 ? cpu.a & 0xFF00 : 0) | set_nz(value); }
    void ldx(I value) { cpu.x = set_nz(value); }
    void ldy(I value) { cpu.y = set_nz(value); }
    void sta(u32 address) { write_op(address, a()); }

    /// Binary, whatever the decimal flag says.
    void adc(A value) {
        const u32 sum = a() + value + flag(carry);
        set(carry, sum >> 8 * sizeof(A));
        set(overflow, (a() ^ sum) & (value ^ sum) & base::kSignBit<A>);
        lda(static_cast<A>(sum));
    }
    void sbc(A value) { adc(static_cast<A>(~value)); }

    template <class T>
    void cmp_op(T lhs, T rhs) {
        set(carry, lhs >= rhs);
        set_nz<T>(lhs - rhs);
    }
    void cmp(A value) { cmp_op(a(), value); }

    void test(A value) { set(zero, !(a() & value)); }
    void bit(A value) {
        test(value);
        set(negative, value & base::kSignBit<A>);
        set(overflow, value & base::kSignBit<A> >> 1);
    }

    // Read-modify-write operations. Their N and Z are set where the result is stored.
    enum Change { asl, rol, lsr, ror, inc, dec };

    template <Change change>
    A changed(A value) {
        if (change == inc) return value + 1;
        if (change == dec) return value - 1;
        const bool carry_in = (change == rol || change == ror) && flag(carry);
        if (change == asl || change == rol) {
            set(carry, value & base::kSignBit<A>);
            return value << 1 | carry_in;
        }
        set(carry, value & 1);
        return value >> 1 | (carry_in ? base::kSignBit<A> : 0);
    }
    template <Change change>
    void modify_a() {
        lda(changed<change>(a()));
    }
    template <Change change>
    void modify(u32 address) {
        write_op(address, set_nz(changed<change>(data(address))));
    }

    /// TSB and TRB.
    void test_and_change(u32 address, bool on) {
        A value = data(address);
        test(value);
        base::set_bits(value, a(), on);
        write_op(address, value);
    }

    u8 status() const { return cpu.p | cpu.forced_flags(); }
    void set_status(u8 value) {
        cpu.p = value | cpu.forced_flags();
        if (flag(short_index)) {
            cpu.x = base::low_byte(cpu.x);
            cpu.y = base::low_byte(cpu.y);
        }
    }

    void xce() {
        const bool was_emulating = std::exchange(cpu.e, flag(carry));
        set(carry, was_emulating);
        set_status(cpu.p);
        set_s(cpu.s);
    }

    void branch(bool taken) {
        const auto displacement = static_cast<i8>(fetch());
        if (taken) cpu.pc += displacement;
    }
    void jmp(u16 target) { cpu.pc = target; }
    void jml(u32 target) {
        cpu.pc = static_cast<u16>(target);
        cpu.pbr = static_cast<u8>(target >> 16);
    }

    // A call stacks the address of its own last byte.
    void jsr(u16 target) {
        push<u16>(cpu.pc - 1);
        cpu.pc = target;
    }
    void jsl(u32 target) {
        push8(cpu.pbr);
        push<u16>(cpu.pc - 1);
        jml(target);
    }
    void rts() { cpu.pc = pull<u16>() + 1; }
    void rtl() {
        rts();
        cpu.pbr = pull8();
    }

    void per() {
        const u16 displacement = fetch16();
        push<u16>(cpu.pc + displacement);
    }

    /// BRK and COP. Only native mode saves the program bank, and only there is it left.
    void trap(u16 emulation_vector, u16 native_vector) {
        ++cpu.pc;  // the signature byte
        if (!cpu.e) push8(std::exchange(cpu.pbr, 0));
        push(cpu.pc);
        push8(status());
        set(irq_disable, true);
        set(decimal, false);
        cpu.pc = r16(cpu.e ? emulation_vector : native_vector);
    }
    void rti() {
        set_status(pull8());
        cpu.pc = pull<u16>();
        if (!cpu.e) cpu.pbr = pull8();
    }
};

}  // namespace wdc65816
