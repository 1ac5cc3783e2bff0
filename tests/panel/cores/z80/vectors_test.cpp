/*
 * Replays recorded single-instruction cases on the Z80 core and compares registers, memory, port
 * traffic and cycle counts. The case's group, its opcode in hex, is matched against patterns that
 * either skip the case or name the bits of F to mask on both sides. The core runs on a copy of the
 * recorded memory, and what it does is written into a vector of the same form, so whole maps can
 * be compared.
 */
#include "tests/support/vectors.h"

#include <gmock/gmock.h>

#include "panel/cores/z80/cpu.h"
#include "tests/support/opcode_names.h"

namespace {

using z80::Z80;

// Bits 5 and 3 of F, which the chip copies from a result or operand.
constexpr u32 kCopies = 0x28;
// One bit above the 8-bit F, so it cannot be taken for a mask of flags.
constexpr u32 kWholeCase = 0x100;

/// Where the core knowingly differs from the chip.
constexpr struct {
    // Patterns separated by spaces, with brackets for a choice of digit: `3[7f]` stands for 37 and
    // 3f.
    const char* groups;
    // These bits are left out of the comparison; 0xBF leaves only Z, bit 6, to be checked.
    u32 flags;
    const char* reason;
} kSetAside[] = {
    {"3[7f] [df]d3[7f]", kCopies, "SCF and CCF copy A alone, whatever the last instruction was"},
    {"cb[4567][6e]", kCopies, "BIT n,(HL) has no internal address register to copy"},
    {"ed[ab][0189]", kCopies, "block loads and compares do not add up their hidden operand"},
    {"ed[ab][23ab]", 0xBF, "block I/O sets Z and N only"},
    {"ed4c ed[567][45cd]", kWholeCase, "the mirrors of NEG and RETN do nothing"},
};

u32 flags_set_aside(const std::string& group) {
    for (const auto& row : kSetAside) {
        if (test::fits_any(group, row.groups)) return row.flags;
    }
    return 0;
}

/// Calls `visit(name, register)`, with the halves of BC, DE and HL apart as the vectors have them.
template <class Visit>
void for_each_register(Z80& cpu, Visit visit) {
    const auto halves = [&](const char* high_name, const char* low_name, u16& pair) {
        // The visitor gets copies, as a pair has no separate halves to refer to. Writing them back
        // afterwards lets a visitor that assigns load the pair; for one that only reads, it
        // changes nothing.
        u8 high = base::high_byte(pair), low = base::low_byte(pair);
        visit(high_name, high);
        visit(low_name, low);
        pair = base::make_word(high, low);
    };
    halves("b", "c", cpu.bc), halves("d", "e", cpu.de), halves("h", "l", cpu.hl);
    visit("a", cpu.a), visit("f", cpu.f), visit("i", cpu.i), visit("r", cpu.r);
    visit("pc", cpu.pc), visit("sp", cpu.sp), visit("ix", cpu.ix), visit("iy", cpu.iy);
    visit("af_", cpu.af_alt), visit("bc_", cpu.bc_alt);
    visit("de_", cpu.de_alt), visit("hl_", cpu.hl_alt);
    visit("im", cpu.im), visit("iff1", cpu.iff1), visit("iff2", cpu.iff2);
}

/// What the core makes of a case, in the same form.
test::Vector run(const test::Vector& vector) {
    test::Vector seen{};
    seen.memory_after = vector.memory_before;
    // Copied only if present, because the extras are compared as a whole. A port read the case
    // does not record would add an "in" entry and fail.
    if (vector.extras.contains("in")) seen.extras["in"] = vector.extras.at("in");

    Z80 cpu;
    cpu.read = [&seen](u16 address) { return seen.memory_after[address]; };
    cpu.write = [&seen](u16 address, u8 value) { seen.memory_after[address] = value; };
    cpu.in = [&seen](u16 port) {
        seen.extras["port"] = port;
        return seen.extras["in"];
    };
    cpu.out = [&seen](u16 port, u8 value) {
        seen.extras["port"] = port;
        seen.extras["out"] = value;
    };
    for_each_register(cpu,
                      [&](auto name, auto& value) { value = vector.registers_before.at(name); });

    const bool indexed = vector.group.size() > 2 &&
                         (vector.group.starts_with("dd") || vector.group.starts_with("fd"));
    // The step must stay on the left of `&&`, or cases without a prefix would not run at all.
    if (cpu.step() == 4 && indexed) {
        // An idle prefix is a step of its own, and R counts the opcode behind it twice.
        cpu.r = (cpu.r & 0x80) | ((cpu.r - 1) & 0x7F);
        cpu.step();
    }
    for_each_register(cpu, [&](auto name, auto value) { seen.registers_after[name] = value; });
    // The core starts from zero, so this is the sum of both steps where a prefix was idle.
    seen.extras["cycles"] = cpu.cycles;
    return seen;
}

TEST(Z80, MatchesTheRecordedVectors) {
    std::vector<test::Vector> vectors = test::read_vectors("z80.txt");
    if (vectors.empty()) GTEST_SKIP() << "no vectors";

    for (test::Vector& vector : vectors) {
        const u32 set_aside = flags_set_aside(vector.group);
        if (set_aside == kWholeCase) continue;

        test::Vector seen = run(vector);
        seen.registers_after["f"] &= ~set_aside;
        vector.registers_after["f"] &= ~set_aside;
        SCOPED_TRACE(vector.group + ", line " + std::to_string(vector.line));
        ASSERT_EQ(seen.registers_after, vector.registers_after);
        // Zero cells are kept here, so a read or write at an address the case does not list also
        // fails.
        ASSERT_EQ(seen.memory_after, vector.memory_after);
        ASSERT_EQ(seen.extras, vector.extras);
    }
}

}  // namespace
