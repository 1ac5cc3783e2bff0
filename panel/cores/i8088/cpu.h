// The Intel 8088: the whole 8086 instruction set on a 20-bit bus and a 16-bit port space.
//
// Timing is a flat charge per instruction, and a repeated string instruction runs to its end in
// one step. There is no prefetch queue, single-step trap or NMI, and no interrupt shadow after STI
// or a load of SS. Unassigned opcodes, those of later processors among them, do nothing.
//
// A few results differ from the chip's on purpose:
// - DAA and DAS judge AL after their first step, so DAA with AF set and AL $9A-$9F also adds $60.
// - AAA and AAS add or take $106 from AX as a whole: AAA on AL $FA-$FF carries into AH ($DDFE
//   gives $DF04, the chip $DE04).
// - AAM and AAD take a base of 0 as 10, where the chip divides by zero or multiplies by it.
// - A repeat prefix, F2 or F3, wherever it stands among the prefixes, leaves the quotient of a
//   byte or word IDIV as it is; the chip negates it.
// - PUSH SP stores SP from before the push, and a shift by a count of 0 sets SF, ZF and PF.
#pragma once

#include <array>

#include "base/hook.h"
#include "base/types.h"

namespace i8088 {

// Both in the order of their encoding.
enum Register : u8 { ax, cx, dx, bx, sp, bp, si, di };
enum Segment : u8 { es, cs, ss, ds };

enum Flag : u16 {
    carry = 1 << 0,
    parity = 1 << 2,
    auxiliary = 1 << 4,
    zero = 1 << 6,
    sign = 1 << 7,
    trap = 1 << 8,
    interrupt_enable = 1 << 9,
    direction = 1 << 10,
    overflow = 1 << 11,
};

/// The bits of FLAGS that always read as 1.
inline constexpr u16 kFixedFlags = 0xF002;
inline constexpr u32 kAddressMask = 0xFFFFF;

constexpr u32 linear(u16 segment, u16 offset) { return ((segment << 4) + offset) & kAddressMask; }

struct Cpu8088 {
    std::array<u16, 8> regs{};
    std::array<u16, 4> segs{};
    u16 ip = 0;
    u16 flags = kFixedFlags;
    bool halted = false;
    u64 cycles = 0;
    u64 instructions = 0;
    u64 repetitions = 0;  ///< string elements done under a REP prefix; they cost no cycles

    /// One maskable request can wait; a second one replaces it.
    bool interrupt_pending = false;
    u8 interrupt_vector = 0;

    Hook<u8(u32)> read;
    Hook<void(u32, u8)> write;
    Hook<u8(u16)> in;
    Hook<void(u16, u8)> out;

    void reset();
    /// Takes the waiting request, idles while halted or runs one instruction, and returns the
    /// charge for that. An interrupt that the instruction itself enters shows in `cycles` only.
    int step();
    /// Enters an interrupt, whatever IF says.
    void interrupt(u8 vector);
};

}  // namespace i8088
