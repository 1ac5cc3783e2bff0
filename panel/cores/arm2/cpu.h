// The ARM2's instruction set on a byte-wide bus, simplified: R15 is a plain 32-bit address and
// the flags have a register of their own.
//
// There are no processor modes, interrupts or aborts, an unaligned load does not rotate, and a
// coprocessor instruction halts the core. To reset it, its owner writes the registers.
#pragma once

#include <array>

#include "base/hook.h"
#include "base/types.h"

namespace arm2 {

enum Flag : u32 {
    overflow = 1u << 28,
    carry = 1u << 29,
    zero = 1u << 30,
    negative = 1u << 31,
};

// Indices of `CpuArm::r`.
inline constexpr int kSp = 13;
inline constexpr int kLink = 14;
inline constexpr int kPc = 15;

struct CpuArm {
    static constexpr u32 kResetPsr = 0x13;

    std::array<u32, 16> r{};  ///< between steps, R15 is the address of the next instruction
    u32 psr = kResetPsr;      ///< only the four flags mean anything
    bool halted = false;

    u64 instructions = 0;
    u64 software_interrupts = 0;
    u64 unimplemented = 0;

    Hook<u8(u32)> read;
    Hook<void(u32, u8)> write;

    /// Executes one instruction. Returns a nominal cost, 0 while halted.
    int step();
};

}  // namespace arm2
