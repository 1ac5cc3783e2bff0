// The Intel 8080: all 256 opcodes, the undocumented duplicates too, with the data sheet's cycles.
//
// AC is simpler than the chip's: after a subtraction it is the borrow out of bit 3, and AND always
// sets it. EI takes effect at once.
#pragma once

#include <array>

#include "base/hook.h"
#include "base/types.h"

namespace i8080 {

struct Flags {
    bool s = false, z = false, ac = false, p = false, cy = false;
};

/// All that a reset clears.
struct State {
    u8 a = 0, b = 0, c = 0, d = 0, e = 0, h = 0, l = 0;
    u16 sp = 0, pc = 0;
    Flags flags;
    bool inte = false;
    bool halted = false;
    u64 cycles = 0;
    u64 instructions = 0;
};

struct Cpu8080 : State {
    Hook<u8(u16)> read;
    Hook<void(u16, u8)> write;
    Hook<u8(u8)> in;
    Hook<void(u8, u8)> out;

    void reset() { static_cast<State&>(*this) = {}; }
    /// Runs one instruction, or idles while halted, and returns the cycles.
    int step();
    /// A request with an RST opcode on the bus. Lost unless `inte` is set.
    void interrupt(u8 opcode);

private:
    /// Each runs the instruction of its opcode, once fetched, and returns the cycles.
    static const std::array<int (*)(Cpu8080&), 256> kHandlers;
    static constexpr int kHaltedCycles = 4;
};

inline int Cpu8080::step() {
    if (halted) [[unlikely]] {
        cycles += kHaltedCycles;
        return kHaltedCycles;
    }
    ++instructions;
    return kHandlers[read(pc++)](*this);
}

}  // namespace i8080
