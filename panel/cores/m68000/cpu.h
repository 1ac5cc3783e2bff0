// The Motorola 68000 on a byte-wide bus, a whole instruction at a time.
//
// Missing are the decimal instructions, CHK, TRAPV, MOVEP, CMPM and the memory forms of ADDX and
// SUBX; decode.cpp says what becomes of each. There are no bus errors, no address errors and no
// trace, and costs are nominal. To reset it, its owner writes the registers.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/hook.h"

namespace m68000 {

enum StatusBits : u16 {
    carry = 0x0001,
    overflow = 0x0002,
    zero = 0x0004,
    negative = 0x0008,
    extend = 0x0010,
    condition_codes = 0x001F,
    interrupt_mask = 0x0700,
    supervisor = 0x2000,
    trace = 0x8000,
};

/// Numbers in the vector table.
namespace vectors {
inline constexpr int kIllegalInstruction = 4;
inline constexpr int kZeroDivide = 5;
inline constexpr int kPrivilegeViolation = 8;
inline constexpr int kLineA = 10;
inline constexpr int kLineF = 11;
inline constexpr int kAutovectors = 24;
inline constexpr int kTraps = 32;
}  // namespace vectors

/// The mode field of an effective address.
enum Mode {
    data_direct,
    address_direct,
    indirect,
    postincrement,
    predecrement,
    displaced,
    indexed,
    special
};

/// In the order of the opcode's field.
enum class Shift { arithmetic, logical, rotate_through_x, rotate };

/// What a reset sets.
struct Registers {
    std::array<u32, 8> d{};
    std::array<u32, 8> a{};  ///< A7 is the stack pointer in use
    u32 pc = 0;
    u32 usp = 0, ssp = 0;  ///< only the one not in use is up to date
    u16 sr = supervisor | interrupt_mask;
    bool halted = false;    ///< by an exception whose vector is zero
    bool stopped = false;   ///< by STOP, until an interrupt
    int pending_level = 0;  ///< the interrupt input, which only its owner lowers
};

/// `T` is always an operand's size: u8, u16 or u32.
struct Cpu68000 : Registers {
    /// A decoded operand.
    struct EA {
        int mode;
        int reg;
        u32 address;

        bool is_register() const { return mode <= address_direct; }
        bool is_address_register() const { return mode == address_direct; }
    };

    u64 instructions = 0;
    u64 cycles = 0;
    u64 traps = 0;  ///< TRAP, line A and line F
    u64 illegal = 0;
    u64 exceptions = 0;

    // Addresses keep all their 32 bits; the machine drops those that it has no wires for.
    Hook<u8(u32)> read;
    Hook<void(u32, u8)> write;

    /// Executes one instruction or takes an interrupt. Returns its cost, 0 while halted.
    int step();

    /// Changes stacks when S changes. The bits that the chip lacks stay zero.
    void set_sr(u16 value);
    /// Stacks PC and SR and goes through the vector table.
    void exception(int vector);

    bool flag(StatusBits mask) const { return sr & mask; }
    void set_flags(u16 mask, u16 flags) { sr = (sr & ~mask) | (flags & mask); }
    /// D0 to D7, then A0 to A7.
    u32& any_register(int number) { return number < 8 ? d[number] : a[number - 8]; }

    // In operands.h.
    template <class T>
    T load(u32 address);
    template <class T>
    void store(u32 address, T value);
    template <class T>
    void push(T value);
    inline u16 pop16();
    inline u32 pop32();
    inline u16 fetch16();
    inline u32 fetch32();
    /// Takes the extension words and makes the adjustments of (An)+ and -(An).
    template <class T>
    EA ea(int mode, int reg);
    template <class T>
    T ea_read(const EA& operand);
    template <class T>
    void ea_write(const EA& operand, T value);

    // In alu.h.
    template <class T>
    void set_nz(T value);
    /// The one adder: `lhs` + `rhs` + `carry_in`, or `lhs` - `rhs` - `carry_in`.
    template <class T>
    T do_add(T lhs, T rhs, bool subtract, bool carry_in, bool store_x);
    template <class T>
    T shift_op(Shift kind, bool left, T value, int count);

private:
    template <class T>
    u32 memory_address(int mode, int reg);
    inline u32 displaced_address(u32 origin);
    inline u32 indexed_address(u32 origin);
    int take_interrupt();
};

}  // namespace m68000
