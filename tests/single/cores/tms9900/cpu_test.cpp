/*
 * Steps the TMS9900 core through one instruction at a time and compares registers, status, program
 * counter and cycles with a table. Tests hand rows of Case to check(), which builds a fresh bus
 * and processor for each, loads code and registers, steps once and reads the registers back
 * through memory. The jump and unassigned-word tests build their rows in loops.
 */
#include "single/cores/tms9900/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/flat_bus.h"

namespace {

using namespace cpu9900;
using Words = std::vector<u16>;

// With the workspace at address 0, register n is also the word at 2n.
constexpr u16 kOrigin = 0x1000;

constexpr u16 EQ = kEqual, C = kCarry, OP = kOddParity;
// Compared with zero, 0xFFFF is greater as an unsigned number but less as a signed one, so a
// negative result sets the logical flag alone; a result of 1 sets both.
constexpr u16 kBelowZero = kLogicalGreater, kAboveZero = kLogicalGreater | kArithmeticGreater;

struct Case {
    const char* name;
    Words code;
    Words before, after;  ///< from R0 up
    u16 st_after = 0, st_before = 0;
    u16 jumps_to = 0;  ///< 0 for the end of the code
};

void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FlatBus<16> bus;
        Cpu cpu{.pc = kOrigin, .st = c.st_before};
        bus.attach(cpu);
        for (std::size_t i = 0; i < c.code.size(); ++i) cpu.wr16(kOrigin + 2 * i, c.code[i]);
        for (std::size_t i = 0; i < c.before.size(); ++i) cpu.wr16(2 * i, c.before[i]);
        cpu.step();

        Words registers;
        for (std::size_t i = 0; i < c.after.size(); ++i) registers.push_back(cpu.rd16(2 * i));
        EXPECT_EQ(registers, c.after);
        EXPECT_EQ(cpu.st, c.st_after);
        // Zero stands for falling through, so a row cannot expect a jump to address 0.
        EXPECT_EQ(cpu.pc, c.jumps_to ? c.jumps_to : kOrigin + 2 * c.code.size());
        EXPECT_EQ(cpu.cycles, 6u);
    }
}

TEST(Tms9900, ImmediateGroup) {
    check({
        {"AI sets no carry", {0x0201, 0xFFFF}, {0, 1}, {0, 0}, EQ},
        {"CI", {0x0220, 5}, {4}, {4}, kBelowZero},
        {"ANDI", {0x0240, 0x0F0F}, {0x00FF}, {0x000F}, kAboveZero},
        {"ORI", {0x0260, 0x8001}, {0x0003}, {0x8003}, kBelowZero},
        {"LI", {0x0280, 7}, {1}, {7}, kAboveZero | C, EQ | C},
        {"AND into ST", {0x02A0, C}, {}, {}, C, EQ | C},
        {"OR into ST", {0x02C0, kOverflow}, {}, {}, EQ | kOverflow, EQ},
        {"the eighth only takes its word", {0x02E0, 1}, {2}, {2}},
    });
}

// Registers are memory, so operands can be aimed back at them. In CLR *R0+, R0 holds 2, the
// address of R1: R1 is cleared and R0 moves on to 4. In INC @2(R1), 2 + 2 = 4 picks R2. BL leaves
// 0x1004, the address after its two words, in R11.
TEST(Tms9900, SingleOperandGroup) {
    check({
        {"B", {0x0420, 0x0300}, {}, {}, 0, 0, 0x0300},
        {"B again", {0x0650}, {0x0400}, {0x0400}, 0, 0, 0x0400},
        {"BL", {0x0460, 0x0300}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1004}, 0, 0, 0x0300},
        {"CLR *R0+", {0x04B0}, {2, 9}, {4, 0}, EQ, kAboveZero},
        {"NEG", {0x04C0}, {1}, {0xFFFF}, kBelowZero},
        {"INV", {0x0500}, {0xFFFE}, {1}, kAboveZero},
        {"INC @2(R1)", {0x0561, 2}, {0, 2, 7}, {0, 2, 8}, kAboveZero},
        {"INCT: R0 does not index", {0x05A0, 2}, {2, 5, 7}, {2, 7, 7}, kAboveZero},
        {"DEC", {0x05C0}, {1}, {0}, EQ},
        {"DECT", {0x0600}, {1}, {0xFFFF}, kBelowZero},
        {"SWPB", {0x0680}, {0x1280}, {0x8012}, kBelowZero},
        {"SETO", {0x06C0}, {0}, {0xFFFF}, kBelowZero, EQ},
        {"compare with zero", {0x0700}, {3}, {3}, kAboveZero},
        {"the rest only address", {0x0770}, {2}, {4}},
    });
}

// The carry is the last bit shifted out: SRA by 2 turns 0x8002 into 0xE000 and drops bit 1, a one,
// last, while SRL of 0x8001 drops a zero there and clears the carry. SRC has a count field of 0
// and takes the low four bits of R0, so 0x14 rotates by 4.
TEST(Tms9900, Shifts) {
    check({
        {"SRA", {0x0820}, {0x8002}, {0xE000}, kBelowZero | C},
        {"SRL", {0x0920}, {0x8001}, {0x2000}, kAboveZero, C},
        {"SLA", {0x0A20}, {0x4001}, {0x0004}, kAboveZero | C},
        {"SRC by R0's low bits", {0x0B01}, {0x14, 0x1238}, {0x14, 0x8123}, kBelowZero | C},
        {"a count of zero", {0x0A01}, {0x10, 5}, {0x10, 5}, kAboveZero | C, C},
    });
}

// MPY puts 0xFFFF * 0xFFFF = 0xFFFE0001 into R1 and R2, high word first. Address 3 is the low byte
// of R1 for MOVB, but the whole of R1 for MOV, which ignores the lowest address bit.
TEST(Tms9900, TwoOperands) {
    check({
        {"COC, all there", {0x2040}, {0x05, 0x0D}, {0x05, 0x0D}, EQ},
        {"COC, one missing", {0x2040}, {0x8005, 0x0D}, {0x8005, 0x0D}, kAboveZero},
        {"CZC", {0x2440}, {0x8005, 0x8002}, {0x8005, 0x8002}, kBelowZero},
        {"XOR, also with bit 12", {0x3840}, {6, 3}, {6, 5}, kAboveZero},
        {"MPY", {0x2C40}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFE, 0x0001}},
        {"SZC", {0x4040}, {6, 3}, {6, 1}, kAboveZero},
        {"S", {0x6040}, {2, 1}, {2, 0xFFFF}, kBelowZero},
        {"C", {0x8040}, {1, 2}, {1, 2}, kAboveZero},
        {"A", {0xA040}, {0x8000, 0x8000}, {0x8000, 0}, EQ | C},
        {"AB leaves the low bytes", {0xB040}, {0xFFFF, 0x01FF}, {0xFFFF, 0x00FF}, EQ | C},
        {"MOV keeps OP", {0xC820, 0, 2}, {0x0300}, {0x0300, 0x0300}, kAboveZero | OP, OP},
        {"MOV to an odd address", {0xC800, 3}, {0x0102}, {0x0102, 0x0102, 0}, kAboveZero},
        {"MOVB, even parity", {0xD040}, {0x8101, 0x0007}, {0x8101, 0x8107}, kBelowZero, OP},
        {"MOVB *R0+ steps by two", {0xD0B0}, {3, 0x0083}, {5, 0x0083, 0x8300}, kBelowZero | OP},
        {"SOC", {0xE040}, {6, 3}, {6, 7}, kAboveZero},
    });
}

TEST(Tms9900, Jumps) {
    // For each status, a bit for every condition that holds.
    const std::pair<u16, u16> cases[] = {
        {0, 0b0110'1100'0011},
        {kBelowZero | C, 0b0111'0101'0111},
        {kAboveZero | OP, 0b1010'1111'0101},
        {EQ | kOverflow, 0b0100'1000'1001},
        {EQ | kLogicalGreater, 0b0110'1001'1001},
    };
    // Bits 12 to 15 are clear in every mask, so those conditions must never jump; bit 0 is set in
    // every mask, as condition 0 always jumps.
    for (const auto& [st, taken] : cases) {
        for (int condition = 0; condition < 16; ++condition) {
            SCOPED_TRACE(testing::Message() << "ST " << st << ", condition " << condition);
            // Displacement 0xFD is -3 words, counted from the following word: 0x1002 - 6 = 0x0FFC,
            // which is kOrigin - 4.
            const u16 word = 0x10FD | condition << 8;
            const u16 target = base::bit(taken, condition) ? kOrigin - 4 : kOrigin + 2;
            check({{"jump", {word}, {}, {}, st, st, target}});
        }
    }
}

TEST(Tms9900, UnassignedWordsDoNothing) {
    for (const u16 word : {0x0000, 0x01FF, 0x0300, 0x0380, 0x03FF, 0x0C00, 0x0FFF}) {
        SCOPED_TRACE(word);
        check({{"no operation", {word}, {1, 2}, {1, 2}, C, C}});
    }
}

}  // namespace
