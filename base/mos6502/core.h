// What every 6502 here is made of: registers, stack, addressing modes and arithmetic. A core adds
// its own reading of the 256 opcodes (instruction.h) and gets its handlers from execute.h.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/hook.h"

namespace mos6502 {

inline constexpr u8 kCarry = 0x01;
inline constexpr u8 kZero = 0x02;
inline constexpr u8 kInterruptDisable = 0x04;
inline constexpr u8 kDecimal = 0x08;
inline constexpr u8 kBreak = 0x10;   ///< exists only in the copies that PHP and BRK push
inline constexpr u8 kUnused = 0x20;  ///< always set
inline constexpr u8 kOverflow = 0x40;
inline constexpr u8 kNegative = 0x80;

inline constexpr u16 kStackPage = 0x0100;
inline constexpr u16 kNmiVector = 0xFFFA;
inline constexpr u16 kResetVector = 0xFFFC;
inline constexpr u16 kIrqVector = 0xFFFE;

/// N and Z as each result byte sets them.
inline constexpr auto kNegativeZero = [] {
    std::array<u8, 256> flags{};
    for (int value = 0; value < 256; ++value) {
        flags[value] = (value & kNegative) | (value == 0 ? kZero : 0);
    }
    return flags;
}();

/// What a reset and an interrupt entry cost.
inline constexpr int kEntryCycles = 7;

enum class Mode {
    implied,
    accumulator,
    immediate,
    zero_page,
    zero_page_x,
    zero_page_y,
    absolute,
    absolute_x,
    absolute_y,
    indirect,    ///< JMP ($1234)
    indirect_x,  ///< ($12,X)
    indirect_y,  ///< ($12),Y
    relative,
};

struct Core {
    using Mode = mos6502::Mode;

    u8 a = 0, x = 0, y = 0;
    u8 sp = 0xFD;
    u8 p = kUnused | kInterruptDisable;
    u16 pc = 0;
    u64 cycles = 0;

    Hook<u8(u16)> read;
    Hook<void(u16, u8)> write;

    /// Starts again at the reset vector. A, X and Y keep their values.
    void reset();

    /// Enters the handler that `vector` names, whatever the I flag says.
    void interrupt(u16 vector);

    [[gnu::always_inline]] bool flag(u8 mask) const { return p & mask; }
    [[gnu::always_inline]] void set_flag(u8 mask, bool on) { base::set_bits(p, mask, on); }

    // An instruction walks its bytes with a cursor, `at`, that stays in a register: PC follows it
    // before every read, so a hook sees where the core has got to, but PC is not read back.
    [[gnu::always_inline]] u8 fetch(u16& at) {
        const u16 from = at++;
        pc = at;
        return read(from);
    }
    [[gnu::always_inline]] u16 fetch16(u16& at) {
        const u16 from = at;
        at += 2;
        pc = at;
        return read16(from);
    }
    [[gnu::always_inline]] u8 fetch() {
        u16 at = pc;
        return fetch(at);
    }
    [[gnu::always_inline]] u16 read16(u16 address) {
        const u8 low = read(address);
        return base::make_word(read(address + 1), low);
    }

    [[gnu::always_inline]] void push(u8 value) { write(kStackPage | sp--, value); }
    [[gnu::always_inline]] u8 pop() { return read(kStackPage | ++sp); }
    [[gnu::always_inline]] void push16(u16 value) {
        push(base::high_byte(value));
        push(base::low_byte(value));
    }
    [[gnu::always_inline]] u16 pop16() {
        const u8 low = pop();
        return base::make_word(pop(), low);
    }
    [[gnu::always_inline]] void pop_status() { p = (pop() & ~kBreak) | kUnused; }

    /// The common end of BRK and the interrupts: `status` is the copy of P for the stack.
    void enter_handler(u16 vector, u8 status);

    /// Steps `at` over the operand bytes and returns the effective address; 0 where there is none.
    /// `crossed` is set when an index or a branch offset has carried into another page.
    [[gnu::always_inline]] u16 addr(Mode mode, u16& at, bool& crossed) {
        const auto indexed = [&crossed](u16 start, int index) {
            const u16 address = start + index;
            // The index moves the high byte by one at most, which always flips its lowest bit.
            crossed = (address ^ start) & 0x100;
            return address;
        };
        switch (mode) {
        case Mode::implied:
        case Mode::accumulator: break;
        case Mode::immediate: pc = at + 1; return at++;
        case Mode::zero_page: return fetch(at);
        case Mode::zero_page_x: return base::low_byte(fetch(at) + x);
        case Mode::zero_page_y: return base::low_byte(fetch(at) + y);
        case Mode::absolute: return fetch16(at);
        case Mode::absolute_x: return indexed(fetch16(at), x);
        case Mode::absolute_y: return indexed(fetch16(at), y);
        case Mode::indirect: return read_pointer(fetch16(at));
        case Mode::indirect_x: return read_pointer(base::low_byte(fetch(at) + x));
        case Mode::indirect_y: return indexed(read_pointer(fetch(at)), y);
        case Mode::relative: {
            const i8 offset = static_cast<i8>(fetch(at));
            return indexed(at, offset);
        }
        }
        return 0;
    }

    /// The pointer's high byte comes from the same page: JMP ($02FF) reads $02FF and $0200.
    [[gnu::always_inline]] u16 read_pointer(u16 address) {
        const u8 low = read(address);
        return base::make_word(read((address & 0xFF00) | base::low_byte(address + 1)), low);
    }

    /// Sets N and Z from `value` and passes it on.
    [[gnu::always_inline]] u8 nz(u8 value) {
        p = (p & ~(kNegative | kZero)) | kNegativeZero[value];
        return value;
    }

    [[gnu::always_inline]] void cmp(u8 reg, u8 operand) {
        set_flag(kCarry, reg >= operand);
        nz(reg - operand);
    }

    [[gnu::always_inline]] void bit(u8 operand) {
        p = (p & ~(kNegative | kOverflow)) | (operand & (kNegative | kOverflow));
        set_flag(kZero, (a & operand) == 0);
    }

    [[gnu::always_inline]] u8 shift_left(u8 value, bool carry_in) {
        set_flag(kCarry, value & 0x80);
        return nz(value << 1 | carry_in);
    }
    [[gnu::always_inline]] u8 shift_right(u8 value, bool carry_in) {
        set_flag(kCarry, value & 0x01);
        return nz(value >> 1 | carry_in << 7);
    }

    /// Whether `sum` has lost the sign that A and `operand` share.
    [[gnu::always_inline]] bool overflows(u8 operand, int sum) const {
        return (a ^ sum) & (operand ^ sum) & 0x80;
    }

    [[gnu::always_inline]] void add_binary(u8 operand) {
        const int sum = a + operand + flag(kCarry);
        set_flag(kOverflow, overflows(operand, sum));
        set_flag(kCarry, sum > 0xFF);
        a = nz(sum);
    }
    [[gnu::always_inline]] void subtract_binary(u8 operand) { add_binary(~operand); }

    /// V comes from the sum before its high digit is corrected, N and Z from the result.
    void add_decimal(u8 operand);
    /// C and V are those of the binary subtraction, N and Z come from the result.
    void subtract_decimal(u8 operand);
};

/// For each opcode, the function that does the rest of the instruction and returns its cycles.
template <class Cpu>
using Handlers = std::array<int (*)(Cpu&), 256>;

}  // namespace mos6502
