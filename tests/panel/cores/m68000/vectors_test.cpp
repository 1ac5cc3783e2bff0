/*
 * Replays recorded single-instruction cases on the 68000 core and compares the registers and
 * memory it leaves with the recorded ones. A table of opcode patterns first decides whether a case
 * is skipped, compared in full or compared with some SR bits masked on both sides. One register
 * visitor both loads the core and reads it back, so the two directions use the same names.
 */
#include "tests/support/vectors.h"

#include <gmock/gmock.h>

#include "panel/cores/m68000/cpu.h"

namespace {

using namespace m68000;

constexpr u32 kAddressMask = 0xFFFFFF;
// One bit above the 16-bit SR, so it cannot be mistaken for a mask of flags.
constexpr u32 kWholeCase = 0x10000;

bool in_user_mode(const test::Vector& v) { return !(v.registers_before.at("sr") & supervisor); }
bool overflows(const test::Vector& v) { return v.registers_after.at("sr") & overflow; }

/// Where the core knowingly differs from the chip.
constexpr struct {
    // Bits absent from the mask are free: 0xB1F0 leaves out bit 14, so the row for 0x8100 also
    // takes 0xC100.
    u16 mask, opcode;
    u32 flags;
    const char* reason;
    bool (*applies)(const test::Vector&) = nullptr;
} kSetAside[] = {
    {0xB1F0, 0x8100, kWholeCase, "no ABCD or SBCD"},
    {0xFFC0, 0x4800, kWholeCase, "no NBCD"},
    {0xF1C0, 0x4180, kWholeCase, "no CHK"},
    {0xF138, 0x0108, kWholeCase, "no MOVEP"},
    {0xF1B8, 0xB108, kWholeCase, "no CMPM.B or CMPM.W"},
    {0xF1F8, 0xB188, kWholeCase, "no CMPM.L"},
    {0xB1B8, 0x9108, kWholeCase, "no ADDX or SUBX of bytes or words in memory"},
    {0xB1F8, 0x9188, kWholeCase, "nor of longs"},
    {0xF0FF, 0x60FF, kWholeCase, "a displacement byte of $FF announces a long one"},
    {0xF0C0, 0x80C0, negative | zero, "undefined after a division overflows", overflows},
    {0xFFFF, 0x4E70, kWholeCase, "RESET is not privileged", in_user_mode},
};

u32 flags_set_aside(const test::Vector& vector) {
    const u32 pc = vector.registers_before.at("pc");
    // The high byte comes first. `at` throws if the case does not record the opcode's bytes,
    // rather than reading zero.
    const u16 opcode = base::make_word(vector.memory_before.at(pc & kAddressMask),
                                       vector.memory_before.at((pc + 1) & kAddressMask));
    for (const auto& row : kSetAside) {
        if ((opcode & row.mask) == row.opcode && (!row.applies || row.applies(vector))) {
            return row.flags;
        }
    }
    return 0;
}

/// Calls `visit(name, register)`. SR comes first, as it decides which stack pointer is A7.
template <class Visit>
void for_each_register(Cpu68000& cpu, Visit visit) {
    visit("sr", cpu.sr), visit("pc", cpu.pc);
    // In supervisor mode A7 is the live SSP and `cpu.usp` holds the idle pointer; in user mode the
    // roles swap. Loading SR later would put both values in the wrong places.
    visit("ssp", cpu.flag(supervisor) ? cpu.a[7] : cpu.ssp);
    visit("usp", cpu.flag(supervisor) ? cpu.usp : cpu.a[7]);
    for (int n = 0; n < 15; ++n) {
        // Ends at A6, since A7 has been visited as SSP or USP. For n = 10 the name is "a2".
        visit(std::string{"da"[n / 8], "01234567"[n % 8]}, cpu.any_register(n));
    }
}

/// What the core makes of a case, in the same form.
test::Vector run(const test::Vector& vector) {
    test::Vector seen{};
    seen.memory_after = vector.memory_before;
    Cpu68000 cpu;
    cpu.read = [&seen](u32 address) { return seen.memory_after[address & kAddressMask]; };
    cpu.write = [&seen](u32 address, u8 value) {
        seen.memory_after[address & kAddressMask] = value;
    };
    for_each_register(cpu,
                      [&](auto name, auto& value) { value = vector.registers_before.at(name); });
    cpu.step();
    for_each_register(cpu, [&](auto name, auto value) { seen.registers_after[name] = value; });
    return seen;
}

/// A byte write is recorded as a word whose other half is zero.
std::map<u32, u8> nonzero(std::map<u32, u8> memory) {
    // `run` also adds a zero cell wherever the core reads an address the case does not list.
    // Dropping zeros from both maps makes such a cell equal to an absent one.
    std::erase_if(memory, [](const auto& cell) { return cell.second == 0; });
    return memory;
}

TEST(Cpu68000, MatchesTheRecordedVectors) {
    std::vector<test::Vector> vectors = test::read_vectors("68000.txt");
    if (vectors.empty()) GTEST_SKIP() << "no vectors";

    for (test::Vector& vector : vectors) {
        const u32 set_aside = flags_set_aside(vector);
        if (set_aside == kWholeCase) continue;

        test::Vector seen = run(vector);
        seen.registers_after["sr"] &= ~set_aside;
        vector.registers_after["sr"] &= ~set_aside;
        SCOPED_TRACE(vector.group + ", line " + std::to_string(vector.line));
        ASSERT_EQ(seen.registers_after, vector.registers_after);
        ASSERT_EQ(nonzero(seen.memory_after), nonzero(vector.memory_after));
    }
}

}  // namespace
