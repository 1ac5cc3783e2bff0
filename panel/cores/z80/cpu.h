// The Zilog Z80, a whole instruction at a time: every documented opcode, the undocumented ones that
// programs use (index halves, SLL, the register copy of DDCB, IN F,(C), OUT (C),0), flag bits 3 and
// 5, the three interrupt modes and NMI.
//
// There are no wait states, no refresh cycle and no internal address register, so the flag bits
// that leak from it differ from the chip's, as do the flags of block I/O. The mirrors of NEG and
// RETN do nothing, like every other undefined ED opcode.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/hook.h"

namespace z80 {

/// All that a reset clears.
struct State {
    u8 a = 0, f = 0;
    u16 bc = 0, de = 0, hl = 0;
    u16 af_alt = 0, bc_alt = 0, de_alt = 0, hl_alt = 0;
    u16 ix = 0, iy = 0;
    u16 sp = 0, pc = 0;
    u8 i = 0, r = 0;
    bool iff1 = false, iff2 = false;
    bool halted = false;
    int im = 0;
    u64 cycles = 0;        ///< T-states, interrupt entries included
    u64 instructions = 0;  ///< calls of `step`, halted ones included

    /// R counts opcode fetches in its low seven bits.
    void refresh() { r = (r & 0x80) | ((r + 1) & 0x7F); }

    u16 af() const { return base::make_word(a, f); }
    void set_af(u16 value) {
        a = base::high_byte(value);
        f = base::low_byte(value);
    }
};

struct Z80 : State {
    /// An instruction whose opcode has been fetched. Returns its T-states.
    using Instruction = int (*)(Z80&);

    /// With this option EI holds interrupts off for two more steps; without it, not at all.
    bool has_ei_delay = false;
    int ei_delay = 0;  ///< steps still to begin before `irq` is heard

    // Left unbound, memory and ports read $FF and drop what is written.
    Hook<u8(u16)> read = [](u16) { return 0xFF; };
    Hook<void(u16, u8)> write = [](u16, u8) {};
    Hook<u8(u16)> in = [](u16) { return 0xFF; };
    Hook<void(u16, u8)> out;
    /// The first byte of each instruction, for a machine that watches M1; else `read` serves.
    Hook<u8(u16)> fetch;

    void reset() { static_cast<State&>(*this) = {}; }

    /// Executes one instruction, or idles once while halted. Returns the T-states taken.
    int step();

    /// A maskable interrupt with `v` on the data bus: taken now or not at all.
    void irq(u8 v);
    void nmi();

private:
    static const std::array<Instruction, 256> kUnprefixed;

    u8 fetch_opcode() {
        if (fetch) [[unlikely]]
            return fetch(pc++);
        return read(pc++);
    }
};

inline int Z80::step() {
    if (ei_delay > 0) [[unlikely]]
        --ei_delay;
    ++instructions;
    refresh();
    int taken = 4;
    if (!halted) [[likely]]
        taken = kUnprefixed[fetch_opcode()](*this);
    cycles += taken;
    return taken;
}

}  // namespace z80
