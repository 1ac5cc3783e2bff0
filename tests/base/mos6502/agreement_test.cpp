// The small core and the Atari's against the NMOS core, one documented instruction at a time.
#include <gmock/gmock.h>

#include "panel/cores/atari6502/cpu.h"
#include "single/cores/nmos6502/cpu.h"
#include "single/cores/small6502/cpu.h"
#include "tests/support/files.h"

namespace {

using mos6502::kBreak, mos6502::kDecimal, mos6502::kOverflow, mos6502::kUnused;

/// One instruction from a given state. Writes are noted instead of made.
template <class Cpu>
struct Trial : Pinned {
    // Held by reference and only read, so both trials of a round see the same bytes.
    const Bytes& memory;
    Cpu cpu;
    std::vector<u16> reads;
    std::vector<std::pair<u16, u8>> writes;

    Trial(const mos6502::Core& state, const Bytes& contents) : memory(contents) {
        // Only the shared base part is assigned, which lets cores of different types start from
        // the same registers and flags.
        static_cast<mos6502::Core&>(cpu) = state;
        // The callback captures this object's address, so a trial must stay where it was built.
        cpu.read = [this](u16 address) {
            reads.push_back(address);
            return memory[address];
        };
        cpu.write = [this](u16 address, u8 value) { writes.emplace_back(address, value); };
        cpu.step();
    }

    // The unary plus turns bytes into ints, which a failure prints as numbers. Flags in the mask
    // count as equal.
    auto outcome(u8 ignored_flags = 0) const {
        return std::tuple(+cpu.a, +cpu.x, +cpu.y, +cpu.sp, cpu.p & ~ignored_flags, cpu.pc, writes);
    }
};
using Reference = Trial<cpu6502::nmos::Cpu>;

/// Calls `check(state, memory, reference)` for random states before every documented opcode.
void for_documented_opcodes(u8 clear_flags, auto check) {
    std::mt19937 random(6502);
    Bytes memory = test::random_bytes(random, 0x10000);
    int documented = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        SCOPED_TRACE(opcode);
        // A failure also skips the opcodes that remain, so the count at the end can fall short as
        // well.
        for (int round = 0; round < 200 && !testing::Test::HasFailure(); ++round) {
            mos6502::Core state;
            for (u8* reg : {&state.a, &state.x, &state.y, &state.sp, &state.p}) *reg = random();
            state.p = (state.p | kUnused) & ~(kBreak | clear_flags);
            state.pc = random();
            memory[state.pc] = opcode;
            const Reference reference(state, memory);
            // Leaving before the count keeps an opcode that jams the reference out of it: 105 of
            // the 256 should, which leaves 151.
            if (reference.cpu.jammed) break;
            documented += round == 0;
            check(state, memory, reference);
        }
    }
    EXPECT_EQ(documented, 151);
}

TEST(Agreement, SmallCoreInBinaryMode) {
    for_documented_opcodes(kDecimal, [](auto& state, auto& memory, const Reference& reference) {
        EXPECT_EQ(Trial<cpu6502::subset::Cpu>(state, memory).outcome(), reference.outcome());
    });
}

TEST(Agreement, AtariCoreDownToItsReads) {
    for_documented_opcodes(0, [](auto& state, auto& memory, const Reference& reference) {
        // The mask drops the addressing mode: 0x69 and 0x7D both become 0x61. Overflow after a
        // decimal addition is then left out on both sides.
        const bool decimal_adc = (memory[state.pc] & 0xE3) == 0x61 && state.flag(kDecimal);
        const u8 ignored = decimal_adc ? kOverflow : 0;
        const Trial<atari6502::Cpu6502> atari(state, memory);
        EXPECT_EQ(atari.outcome(ignored), reference.outcome(ignored));
        // Addresses must match in order and number, so an extra read fails even if the result is
        // right.
        EXPECT_EQ(atari.reads, reference.reads);
    });
}

}  // namespace
