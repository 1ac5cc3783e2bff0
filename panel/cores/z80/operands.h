// Where the Z80's instructions find their operands: the instruction stream, memory, the stack and
// the registers as opcodes number them.
#pragma once

#include "panel/cores/z80/cpu.h"

namespace z80 {

using base::high_byte;
using base::low_byte;
using base::make_word;

/// An opcode is xxyyyzzz, and where it names a register pair its y is ppq.
struct Fields {
    int x, y, z, p;
    bool q;

    constexpr explicit Fields(u8 op)
        : x(op >> 6), y(op >> 3 & 7), z(op & 7), p(op >> 4 & 3), q(op & 8) {}
};

inline u16 read_word(Z80& cpu, u16 address) {
    const u8 low = cpu.read(address);
    return make_word(cpu.read(address + 1), low);
}

inline void write_word(Z80& cpu, u16 address, u16 value) {
    cpu.write(address, low_byte(value));
    cpu.write(address + 1, high_byte(value));
}

inline u8 next_byte(Z80& cpu) { return cpu.read(cpu.pc++); }

inline u16 next_word(Z80& cpu) {
    const u16 address = cpu.pc;
    cpu.pc += 2;
    return read_word(cpu, address);
}

inline i8 next_displacement(Z80& cpu) { return static_cast<i8>(next_byte(cpu)); }

/// The byte behind a prefix.
inline u8 next_opcode(Z80& cpu) {
    cpu.refresh();
    return next_byte(cpu);
}

inline void push(Z80& cpu, u16 value) {
    cpu.sp -= 2;
    write_word(cpu, cpu.sp, value);
}

inline u16 pop(Z80& cpu) {
    const u16 address = cpu.sp;
    cpu.sp += 2;
    return read_word(cpu, address);
}

inline void call(Z80& cpu, u16 address) {
    push(cpu, cpu.pc);
    cpu.pc = address;
}

/// The pair that stands for HL: itself, or IX or IY behind a DD or FD prefix.
enum class Index { hl, ix, iy };

template <Index X>
u16& index_register(Z80& cpu) {
    return X == Index::hl ? cpu.hl : X == Index::ix ? cpu.ix : cpu.iy;
}

/// BC, DE, HL or SP.
template <Index X = Index::hl>
u16& pair(Z80& cpu, int p) {
    return p == 0 ? cpu.bc : p == 1 ? cpu.de : p == 2 ? index_register<X>(cpu) : cpu.sp;
}

// Byte operands are numbered B, C, D, E, H, L, (HL), A.
inline constexpr int kMemory = 6;
inline constexpr int kAccumulator = 7;

/// Any byte operand but (HL).
template <Index X = Index::hl>
u8 get_register(Z80& cpu, int r) {
    if (r == kAccumulator) return cpu.a;
    const u16 both = pair<X>(cpu, r / 2);
    return r % 2 ? low_byte(both) : high_byte(both);
}

template <Index X = Index::hl>
void set_register(Z80& cpu, int r, u8 value) {
    if (r == kAccumulator) {
        cpu.a = value;
        return;
    }
    u16& both = pair<X>(cpu, r / 2);
    both = r % 2 ? make_word(high_byte(both), value) : make_word(value, low_byte(both));
}

/// Byte operand number `R`. Making one fetches its displacement, if it has any.
template <int R, Index X>
class Operand {
public:
    static constexpr bool kInMemory = R == kMemory;
    static constexpr bool kDisplaced = kInMemory && X != Index::hl;
    /// The T-states that one access adds to an instruction.
    static constexpr int kCost = kDisplaced ? 11 : kInMemory ? 3 : 0;

    explicit Operand(Z80& cpu)
        : cpu_(cpu), address_(index_register<X>(cpu) + (kDisplaced ? next_displacement(cpu) : 0)) {}

    u8 get() const { return kInMemory ? cpu_.read(address_) : get_register<X>(cpu_, R); }
    void set(u8 value) const {
        kInMemory ? cpu_.write(address_, value) : set_register<X>(cpu_, R, value);
    }

private:
    Z80& cpu_;
    u16 address_;
};

}  // namespace z80
