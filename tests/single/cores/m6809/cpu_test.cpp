/*
 * Runs single instructions of the 6809 core on known memory and compares the outcome with rows of
 * expected values. check() builds a new Rig for each Case, so no row depends on an earlier one; it
 * steps the core once, then compares registers, program counter, cycle count and all 64 KB of
 * memory. The later tests drive a Rig directly where one step from a row is not enough: for
 * indexed address arithmetic, for branches after a subtraction, and for an interrupt frame that is
 * stacked and pulled back.
 */
#include "single/cores/m6809/cpu.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "tests/support/flat_bus.h"

namespace {

using namespace cpu6809;

constexpr u16 kOrigin = 0x1000;

struct Registers {
    u8 a = 0, b = 0, dp = 0, cc = 0;
    u16 x = 0, y = 0, u = 0, s = 0;
};

// Works on any type with these member names, so the expected Registers and the Cpu itself are
// compared in one text form. The program counter is not in it and needs its own check.
template <class R>
std::string describe(const R& r) {
    return base::format("a=%02X b=%02X dp=%02X cc=%02X x=%04X y=%04X u=%04X s=%04X", r.a, r.b, r.dp,
                        r.cc, r.x, r.y, r.u, r.s);
}

/// Outside the code, every byte of memory is the sum of its address's halves.
struct Rig {
    // The fill comes first and the code overwrites part of it. A value that an instruction loads
    // thus tells where it came from: 0x2005 holds 0x20 + 0x05 = 0x25, and the word at 0x20 reads
    // as 0x2021.
    Rig(const Bytes& code, const Registers& r) {
        for (u32 address = 0; address <= 0xFFFF; ++address) bus[address] = address + (address >> 8);
        bus.load(kOrigin, code);
        cpu.a = r.a, cpu.b = r.b, cpu.dp = r.dp, cpu.cc = r.cc;
        cpu.x = r.x, cpu.y = r.y, cpu.u = r.u, cpu.s = r.s, cpu.pc = kOrigin;
        bus.attach(cpu);
    }

    test::FlatBus<16> bus;
    Cpu cpu;
};

struct Case {
    const char* name;
    Bytes code;
    // Registers and flags that a row leaves out are 0 before the step and must be 0 after it.
    Registers before = {}, after = {};
    u16 stored_at = 0;
    Bytes stored = {};
    u16 jumps_to = 0;  ///< 0 for the end of the code
};

void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.code, c.before);
        // Taken before the step and patched with the bytes the row expects, so a stray store that
        // changes any other byte fails the comparison below. With nothing in stored, memory must
        // stay as it was.
        Bytes expected = rig.bus.memory;
        std::ranges::copy(c.stored, expected.begin() + c.stored_at);
        rig.cpu.step();
        EXPECT_EQ(describe(rig.cpu), describe(c.after));
        EXPECT_EQ(rig.cpu.pc, c.jumps_to ? c.jumps_to : kOrigin + c.code.size());
        // The count depends on the opcode bytes alone, not on the operand or the work: 4 after a
        // 0x10 or 0x11 prefix, otherwise 2.
        EXPECT_EQ(rig.cpu.cycles, (c.code[0] & 0xFE) == 0x10 ? 4u : 2u);
        EXPECT_TRUE(rig.bus.memory == expected);
    }
}

constexpr u8 C = kCarry, V = kOverflow, Z = kZero, N = kNegative, H = kHalfCarry;

TEST(M6809, ModifiesRegistersAndMemory) {
    check({
        {"NEGA never overflows", {0x40}, {.a = 0x80, .cc = V}, {.a = 0x80, .cc = N | C}},
        {"NEGB of zero", {0x50}, {.cc = C}, {.cc = Z}},
        {"COMA", {0x43}, {.a = 0x0F}, {.a = 0xF0, .cc = N | C}},
        {"LSRB", {0x54}, {.b = 0x81}, {.b = 0x40, .cc = C}},
        {"RORA", {0x46}, {.a = 0x02, .cc = C}, {.a = 0x81, .cc = N}},
        {"ASRA", {0x47}, {.a = 0x81}, {.a = 0xC0, .cc = N | C}},
        {"ASLA", {0x48}, {.a = 0x80}, {.cc = Z | C}},
        {"ROLB", {0x59}, {.b = 0x40, .cc = C}, {.b = 0x81, .cc = N}},
        {"INCA keeps C", {0x4C}, {.a = 0x7F, .cc = C}, {.a = 0x80, .cc = N | C}},
        {"TSTA keeps C", {0x4D}, {.cc = V | C}, {.cc = Z | C}},
        {"DEC direct", {0x0A, 0x05}, {.dp = 0x20}, {.dp = 0x20}, 0x2005, {0x24}},
        {"CLR indexed", {0x6F, 0x01}, {.cc = N | C, .x = 7}, {.cc = Z, .x = 7}, 8, {0}},
        {"TST extended", {0x7D, 0x80, 0x01}, {}, {.cc = N}},
        {.name = "JMP extended", .code = {0x7E, 0x12, 0x34}, .jumps_to = 0x1234},
    });
}

// LDX 5,Y with Y = 0x20 reads 0x25 and 0x26, so X becomes 0x2526. STX ,X++ steps X before storing
// it, so 0x0342 lands at the old address 0x0340. ADDB starts with C set and still gives 0, which
// shows that the carry is not added.
TEST(M6809, Accumulates) {
    check({
        {"SUBA", {0x80, 0x01}, {.a = 0x80, .cc = H | C}, {.a = 0x7F, .cc = H | V}},
        {"CMPB", {0xC1, 0x02}, {.b = 1}, {.b = 1, .cc = N | C}},
        {"SBCA", {0x82, 0xFF}, {.a = 0xFF, .cc = C}, {.a = 0xFF, .cc = N | C}},
        {"ANDA", {0x94, 0x0F}, {.a = 0x3C, .cc = V}, {.a = 0x0C}},
        {"BITA", {0x85, 0x0F}, {.a = 0xF0}, {.a = 0xF0, .cc = Z}},
        {"LDB", {0xF6, 0x80, 0x02}, {}, {.b = 0x82, .cc = N}},
        {"STB", {0xD7, 0x40}, {.b = 0x99}, {.b = 0x99, .cc = N}, 0x40, {0x99}},
        {"EORB", {0xC8, 0x0F}, {.b = 0x3C}, {.b = 0x33}},
        {"ORA", {0x8A, 0x0F}, {.a = 0x3C}, {.a = 0x3F}},
        {"ADCA", {0x89, 0x00}, {.a = 0x7F, .cc = C}, {.a = 0x80, .cc = H | N | V}},
        {"ADDB", {0xCB, 0x80}, {.b = 0x80, .cc = C}, {.cc = Z | V | C}},
        {"SUBD", {0x83, 0x00, 0x01}, {.a = 0x80}, {.a = 0x7F, .b = 0xFF}},
        {"CMPX", {0x8C, 0x00, 0x02}, {.x = 1}, {.cc = N | C, .x = 1}},
        {"LDD", {0xCC, 0x12, 0x34}, {}, {.a = 0x12, .b = 0x34}},
        {"LDX 5,Y", {0xAE, 0x25}, {.y = 0x20}, {.x = 0x2526, .y = 0x20}},
        {"LDU", {0xCE, 0x00, 0x80}, {.cc = Z}, {.u = 0x80}},
        {"STD", {0xDD, 0x40}, {.a = 1, .b = 2}, {.a = 1, .b = 2}, 0x40, {1, 2}},
        {"STX ,X++", {0xAF, 0x81}, {.x = 0x0340}, {.x = 0x0342}, 0x0340, {0x03, 0x42}},
        {"STU", {0xFF, 0x20, 0x00}, {}, {.cc = Z}, 0x2000, {0, 0}},
    });
}

// PSHU stores S's low byte first: from U = 8 it fills 7 and 6 with S and 5 with A, which reads 9,
// 1, 2 in rising order. RTI pulls cc from 0x20, where the fill holds 0x20; bit 7 is clear in it,
// so just the program counter follows and S moves by 3.
TEST(M6809, MovesAndCalls) {
    check({
        {"ORCC", {0x1A, 0x50}, {.cc = C}, {.cc = 0x51}},
        {"ANDCC", {0x1C, 0xFE}, {.cc = 0x51}, {.cc = 0x50}},
        {"SEX", {0x1D}, {.b = 0x80}, {.a = 0xFF, .b = 0x80, .cc = N}},
        {"EXG D,Y", {0x1E, 0x02}, {.a = 1, .b = 2, .y = 0x0304}, {.a = 3, .b = 4, .y = 0x0102}},
        {"TFR X to an odd code", {0x1F, 0x17}, {.x = 0x1234}, {.dp = 0x34, .x = 0x1234}},
        {"LEAX", {0x30, 0x1F}, {.x = 1}, {.cc = Z}},
        {"LEAS sets no flag", {0x32, 0x7F}, {.s = 1}, {}},
        {"ABX is unsigned", {0x3A}, {.b = 0xFF, .x = 1}, {.b = 0xFF, .x = 0x100}},
        {"MUL", {0x3D}, {.a = 0xC0, .b = 0x02}, {.a = 0x01, .b = 0x80, .cc = C}},
        {"PSHU S,A",
         {0x36, 0x42},
         {.a = 9, .u = 8, .s = 0x0102},
         {.a = 9, .u = 5, .s = 0x0102},
         5,
         {9, 1, 2}},
        {"PULS B,U", {0x35, 0x44}, {.s = 0x20}, {.b = 0x20, .u = 0x2122, .s = 0x23}},
        {"JSR", {0xBD, 0x20, 0x00}, {.s = 8}, {.s = 6}, 6, {0x10, 0x03}, 0x2000},
        {"LBSR", {0x17, 0xFF, 0x00}, {.s = 8}, {.s = 6}, 6, {0x10, 0x03}, 0x0F03},
        {"RTS", {0x39}, {.s = 0x20}, {.s = 0x22}, 0, {}, 0x2021},
        {"RTI without E", {0x3B}, {.s = 0x20}, {.cc = 0x20, .s = 0x23}, 0, {}, 0x2122},
    });
}

TEST(M6809, StopsShortOfTheChip) {
    // Non-zero registers and a set H make an unwanted load, push or flag change visible.
    const Registers busy{.a = 0x9A, .b = 2, .cc = H, .x = 3, .u = 4, .s = 5};
    for (const u8 opcode :
         {0x12, 0x13, 0x19, 0x3C, 0x3E, 0x41, 0x4E, 0x5B, 0x87, 0x8D, 0x8F, 0xC7, 0xCD, 0xCF}) {
        SCOPED_TRACE(int{opcode});
        check({{"a one-byte no-operation", {opcode}, busy, busy}});
    }
    // LDY extended takes just its two opcode bytes and loads 0, while the immediate form leaves Y
    // alone and compares S with its operand.
    check({
        {"ADDD takes one immediate byte", {0xC3, 0x01}, busy, busy},
        {"ADDD still steps its index", {0xE3, 0x81}, {.x = 1}, {.x = 3}},
        {"an unassigned memory operation", {0x71, 0x20, 0x00}, busy, busy},
        {"LDY direct", {0x10, 0x9E, 0x80}, {}, {.cc = N, .y = 0x8081}},
        {"LDY extended loads 0", {0x10, 0xBE}, {.y = 1}, {.cc = Z}},
        {"LDY immediate compares S", {0x10, 0x8E, 0x00, 0x05}, {.s = 5}, {.cc = Z, .s = 5}},
        {"CMPD sets V", {0x10, 0x83, 0x00, 0x01}, {.a = 0x80}, {.a = 0x80, .cc = V}},
        {"$11 $8C compares Y", {0x11, 0x8C, 0x00, 0x02}, {.y = 1}, {.cc = N | C, .y = 1}},
        {"SWI2 compares U with 0", {0x10, 0x3F}, {.u = 0x8000}, {.cc = N, .u = 0x8000}},
    });
}

// The postbytes select U, and setting bit 4 asks for the indirect form. Accumulator offsets are
// signed: B = 0xFE turns 0x2000 into 0x1FFE. PC-relative offsets count from the end of the
// operand: 0xCC, 0xFF ends at 0x1002 and gives 0x1001.
TEST(M6809, IndexedAddresses) {
    const struct {
        Bytes operand;
        u16 address, u_after = 0x2000;
        bool has_indirect_form = true;
    } cases[] = {
        {{0xC0}, 0x2000, 0x2001, false},
        {{0xC1}, 0x2000, 0x2002},
        {{0xC2}, 0x1FFF, 0x1FFF, false},
        {{0xC3}, 0x1FFE, 0x1FFE},
        {{0xC4}, 0x2000},
        {{0xC5}, 0x1FFE},
        {{0xC6}, 0x1F80},
        {{0xC7}, 0x2000, 0x2000, false},
        {{0xC8, 0xFD}, 0x1FFD},
        {{0xC9, 0x12, 0x34}, 0x3234},
        {{0xCB}, 0xA0FE},
        {{0xCC, 0xFF}, 0x1001},
        {{0xCD, 0x01, 0x00}, 0x1103},
        {{0xCF, 0x43, 0x21}, 0x4321},
    };
    for (auto c : cases) {
        SCOPED_TRACE(int{c.operand[0]});
        const Registers registers{.a = 0x80, .b = 0xFE, .u = 0x2000};
        Rig plain(c.operand, registers);
        EXPECT_EQ(plain.cpu.indexed_addr(), c.address);
        EXPECT_EQ(plain.cpu.u, c.u_after);

        c.operand[0] |= 0x10;
        Rig indirect(c.operand, registers);
        const u16 pointer = indirect.cpu.rd16(c.address);
        // A postbyte without an indirect form yields U itself and leaves U unstepped, even where
        // the direct form steps it.
        EXPECT_EQ(indirect.cpu.indexed_addr(), c.has_indirect_form ? pointer : 0x2000);
        EXPECT_EQ(indirect.cpu.u, c.has_indirect_form ? c.u_after : 0x2000);
    }
}

TEST(M6809, BranchesFollowAComparison) {
    Rig rig({}, {});
    for (const u8 left : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        for (const u8 right : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // The exact signed difference, not cut to a byte, keeps overflow apart from sign: 0x80
            // - 0x01 is -129, which as a byte is 127, so BVS, BPL and BLT hold.
            const int difference = i8(left) - i8(right);
            // BRA, BHI, BCC, BNE, BVC, BPL, BGE, BGT; each is followed by its opposite.
            const bool holds[] = {true,
                                  left > right,
                                  left >= right,
                                  left != right,
                                  difference == i8(difference),
                                  i8(difference) >= 0,
                                  difference >= 0,
                                  difference > 0};
            for (u8 code = 0; code < 16; ++code) {
                SCOPED_TRACE(base::format("%02X - %02X, condition %X", left, right, code));
                const bool taken = holds[code / 2] != (code % 2 == 1);
                const u8 opcode = 0x20 | code;
                // A short branch of -16 and a long one of +256 under the same condition. Taken,
                // they go from 0x1002 back to 0x0FF2 and from 0x1006 on to 0x1106. Both are judged
                // by the flags of sub8, so the first must not disturb them.
                rig.bus.load(kOrigin, Bytes{opcode, 0xF0, 0x10, opcode, 0x01, 0x00});
                rig.cpu.sub8(left, right, false);
                rig.cpu.pc = kOrigin;
                rig.cpu.step();
                EXPECT_EQ(rig.cpu.pc, taken ? 0x0FF2 : 0x1002);
                rig.cpu.pc = kOrigin + 2;
                rig.cpu.step();
                EXPECT_EQ(rig.cpu.pc, taken ? 0x1106 : 0x1006);
            }
        }
    }
}

TEST(M6809, SwiStacksEverythingAndRtiRestoresIt) {
    // S starts twelve bytes above 0x2000, the size of a full frame. The stacked cc is 0x81: E is
    // set before the push, but the two interrupt masks only after it.
    Registers registers{1, 2, 3, C, 0x0405, 0x0607, 0x0809, 0x200C};
    Rig rig({0x3F}, registers);
    rig.cpu.wr16(0xFFFA, 0x3000);
    rig.bus[0x3000] = 0x3B;
    rig.cpu.step();
    EXPECT_EQ(rig.cpu.cc, kEntire | kFirqMask | kIrqMask | C);
    EXPECT_THAT(std::span(&rig.bus[0x2000], 12),
                testing::ElementsAre(0x81, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x10, 0x01));

    // Wiped so that RTI has to bring them back from the stack. S is left alone, since it points at
    // the frame.
    rig.cpu.a = rig.cpu.b = rig.cpu.dp = rig.cpu.x = rig.cpu.y = rig.cpu.u = 0;
    rig.cpu.step();
    registers.cc |= kEntire;
    EXPECT_EQ(describe(rig.cpu), describe(registers));
    EXPECT_EQ(rig.cpu.pc, kOrigin + 1);
}

}  // namespace
