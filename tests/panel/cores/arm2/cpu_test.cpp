/*
 * Steps an ARM core through single instructions on a flat memory and compares registers, status
 * bits, memory and step costs with tables. A board stores the opcode beside a recognisable data
 * pattern and points R15 at it; the test then sets the registers it needs, steps, and reads the
 * outcome from the core or straight from memory. The table tests build a fresh board for each row,
 * so rows cannot affect one another, while the random test keeps one board whose memory its own
 * stores go on changing.
 */
#include "panel/cores/arm2/cpu.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "tests/support/files.h"
#include "tests/support/flat_bus.h"

namespace {

using namespace arm2;

constexpr u32 N = negative, Z = zero, C = carry, V = overflow;
constexpr u32 kStart = 0x1000, kData = 0x2000;

/// One instruction at `kStart`. Around `kData`, each byte holds the low byte of its address.
struct Board {
    test::FlatBus<16> bus;
    CpuArm cpu;

    explicit Board(u32 opcode) {
        bus.attach(cpu);
        // The pattern makes a loaded value tell its address: the little-endian word at `kData`
        // reads 0x03020100, and the one at `kData - 4` reads 0xFFFEFDFC.
        for (u32 address = kData - 0x40; address < kData + 0x40; ++address) bus[address] = address;
        // The product binds tighter than the shift, so the low byte goes first: 0xE5910004 is
        // stored as 04 00 91 E5.
        for (int i = 0; i < 4; ++i) bus[kStart + i] = opcode >> 8 * i;
        cpu.r[kPc] = kStart;
    }

    u32 word(u32 address) const { return base::load_le<u32>(bus.memory, address); }
};

TEST(CpuArm, DataProcessingResultsAndFlags) {
    constexpr u32 kUntouched = 0xDEAD;
    constexpr struct {
        const char* name;
        // In the LSL #4 row 0x10000001 becomes 0x10, and bit 28, the last one shifted out, becomes
        // the carry. A shift by register takes its count from the low byte of R2, so 0x100 counts
        // as 0 and leaves value and carry alone. MLA gives 4 * 5 + 4 = 24, since R1 is also the
        // addend.
        u32 opcode, r1, r2, flags_before, r0, flags;
    } kCases[] = {
        {"ADD keeps the flags", 0xE0810002, ~0u, 1, N, 0, N},
        {"ADDS", 0xE0910002, 0x7FFFFFFF, 1, C, 0x80000000, N | V},
        {"ADCS carries by the carry alone", 0xE0B10002, ~0u, 0, C, 0, Z | C},
        {"SUBS", 0xE0510002, 0x80000000, 1, 0, 0x7FFFFFFF, C | V},
        {"SBCS borrows by the carry alone", 0xE0D10002, 5, 5, 0, ~0u, N},
        {"RSBS", 0xE0710002, 3, 2, C, ~0u, N},
        {"RSCS borrows by the carry alone", 0xE0F10002, 5, 5, 0, ~0u, N},
        {"RSCS", 0xE0F10002, 2, 5, C, 3, C},
        {"ANDS keeps V", 0xE0110002, 0xC, 0xA, V | C, 0x8, V | C},
        {"EOR", 0xE0210002, 0xC, 0xA, 0, 0x6, 0},
        {"ORR", 0xE1810002, 0xC, 0xA, 0, 0xE, 0},
        {"BIC", 0xE1C10002, 0xC, 0xA, 0, 0x4, 0},
        {"MVNS", 0xE1F00002, 0, 0, 0, ~0u, N},
        {"TST", 0xE1110002, 0xC, 0x3, 0, kUntouched, Z},
        {"TEQ", 0xE1310002, 0xC, 0xC, 0, kUntouched, Z},
        {"CMP, even without S", 0xE1410002, 7, 7, 0, kUntouched, Z | C},
        {"CMN", 0xE1710002, ~0u, 2, 0, kUntouched, C},
        {"MOVS of a rotated constant", 0xE3B00102, 0, 0, 0, 0x80000000, N | C},
        {"MOVS of a plain constant", 0xE3B00080, 0, 0, C, 0x80, C},
        {"LSL #0", 0xE1B00001, 2, 0, C, 2, C},
        {"LSL #4", 0xE1B00201, 0x10000001, 0, 0, 0x10, C},
        {"LSR #1", 0xE1B000A1, 0x80000001, 0, 0, 0x40000000, C},
        {"LSR #0 is 32", 0xE1B00021, 0x80000000, 0, 0, 0, Z | C},
        {"ASR #0 is 32", 0xE1B00041, 0x80000000, 0, 0, ~0u, N | C},
        {"ROR #0 is RRX", 0xE1B00061, 2, 0, C, 0x80000001, N},
        {"ROR #8", 0xE1B00461, 0x80, 0, 0, 0x80000000, N | C},
        {"LSR by register 0", 0xE1B00231, 2, 0x100, C, 2, C},
        {"ROR by register 0", 0xE1B00271, 2, 0, C, 2, C},
        {"LSL by 32", 0xE1B00211, 1, 32, 0, 0, Z | C},
        {"LSL by 33", 0xE1B00211, ~0u, 33, C, 0, Z},
        {"LSR by 33", 0xE1B00231, ~0u, 33, C, 0, Z},
        {"ASR by 200", 0xE1B00251, 0x80000000, 200, 0, ~0u, N | C},
        {"ROR by 64", 0xE1B00271, 0x80000000, 64, 0, 0x80000000, N | C},
        {"R15 as both operands", 0xE08F000F, 0, 0, 0, 2 * (kStart + 8), 0},
        {"MULS keeps C and V", 0xE0100291, ~0u, 3, C | V | Z, ~2u, N | C | V},
        {"MLA", 0xE0201291, 4, 5, 0, 24, 0},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        Board board(row.opcode);
        // This replaces the whole register file and zeroes the registers not named, R15 among
        // them, so the start address has to be set again.
        board.cpu.r = {kUntouched, row.r1, row.r2};
        board.cpu.r[kPc] = kStart;
        board.cpu.psr |= row.flags_before;
        board.cpu.step();
        EXPECT_EQ(board.cpu.r[0], row.r0);
        EXPECT_EQ(board.cpu.psr, row.flags | CpuArm::kResetPsr);
    }
}

TEST(CpuArm, ConditionsDecideWhetherAnInstructionRuns) {
    // One mark for each of EQ NE CS CC MI PL VS VC HI LS GE LT GT LE AL NV.
    constexpr std::pair<u32, std::string_view> kCases[] = {
        {0, ".x.x.x.x.xx.x.x."}, {Z | C, "x.x..x.x.xx..xx."}, {C, ".xx..x.xx.x.x.x."},
        {N, ".x.xx..x.x.x.xx."}, {N | V, ".x.xx.x..xx.x.x."}, {V, ".x.x.xx..x.x.xx."},
    };
    for (const auto& [flags, expected] : kCases) {
        std::string ran;
        // The position in the string is the condition number. With C alone, HI (8) runs and LS (9)
        // does not; adding Z swaps the two.
        for (u32 condition = 0; condition < 16; ++condition) {
            Board board(condition << 28 | 0x03A00001);  // mov r0,#1
            board.cpu.psr = flags;
            board.cpu.step();
            ran += board.cpu.r[0] ? 'x' : '.';
        }
        EXPECT_EQ(ran, expected) << std::hex << flags;
    }
}

TEST(CpuArm, LoadsAndTheirBaseRegister) {
    constexpr struct {
        const char* name;
        // Both values are those after the step. An unaligned address is rounded down for the
        // access alone: `kData + 6` loads the word at `kData + 4`, yet the write-back keeps the 6.
        // Block loads give the lowest register the lowest address whichever way the base moves, so
        // LDMDA fills R0 from `kData - 4`.
        u32 opcode, r0, r1;
    } kCases[] = {
        {"LDR r0,[r1,#4]", 0xE5910004, 0x07060504, kData},
        {"LDR r0,[r1,#6]! aligns", 0xE5B10006, 0x07060504, kData + 6},
        {"LDR r0,[r1],#-4", 0xE4110004, 0x03020100, kData - 4},
        {"LDRB r0,[r1,#-1]", 0xE5510001, 0xFF, kData},
        {"LDR r0,[r1,r2,LSL #2]", 0xE7910102, 0x0B0A0908, kData},
        {"LDR r0,[r1,r2,LSR #32]", 0xE7910022, 0x03020100, kData},
        {"LDR r1,[r1],#4 keeps the write-back", 0xE4911004, 0, kData + 4},
        {"LDR r0,[pc,#-8]", 0xE51F0008, 0xE51F0008, kData},
        {"LDMIA r1!,{r0,r3}", 0xE8B10009, 0x03020100, kData + 8},
        {"LDMIB r1,{r0,r3}", 0xE9910009, 0x07060504, kData},
        {"LDMDA r1!,{r0,r3}", 0xE8310009, 0xFFFEFDFC, kData - 8},
        {"LDMDB r1!,{r0,r3}", 0xE9310009, 0xFBFAF9F8, kData - 8},
        {"LDMIA r1!,{r0,r1} keeps the load", 0xE8B10003, 0x03020100, 0x07060504},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        Board board(row.opcode);
        board.cpu.r[1] = kData;
        board.cpu.r[2] = 2;
        board.cpu.step();
        EXPECT_EQ(board.cpu.r[0], row.r0);
        EXPECT_EQ(board.cpu.r[1], row.r1);
    }
}

TEST(CpuArm, Stores) {
    constexpr struct {
        const char* name;
        // The whole word is compared, so the byte store also proves that its neighbours survive:
        // 0x03020100 becomes 0x03024400.
        u32 opcode, address, word;
    } kCases[] = {
        {"STR r0,[r1,#6] aligns", 0xE5810006, kData + 4, 0x11223344},
        {"STRB r0,[r1,#1]", 0xE5C10001, kData, 0x03024400},
        {"STR pc,[r1]", 0xE581F000, kData, kStart + 4},
        {"STMDB r1!,{r0,r1}", 0xE9210003, kData - 4, kData},
    };
    for (const auto& row : kCases) {
        Board board(row.opcode);
        board.cpu.r[0] = 0x11223344;
        board.cpu.r[1] = kData;
        board.cpu.step();
        EXPECT_EQ(board.word(row.address), row.word) << row.name;
    }
}

TEST(CpuArm, TransfersOfControl) {
    constexpr struct {
        const char* name;
        // Branch offsets count words from the instruction's address plus 8: the 0x10 in BL gives
        // 0x1000 + 8 + 0x40 = 0x1048, and the -2 in the first row leads back to the start.
        u32 opcode, pc, link;
        int cost;
        bool halts = false;
    } kCases[] = {
        {"B to itself", 0xEAFFFFFE, kStart, 0, 3},
        {"BL", 0xEB000010, kStart + 0x48, kStart + 4, 3},
        {"SWI", 0xEF000011, 8, kStart + 4, 3},
        {"MOV pc,#0x37 aligns", 0xE3A0F037, 0x34, 0, 1},
        {"LDRB pc,[r1,#7] aligns", 0xE5D1F007, 4, 0, 3},
        {"LDMIB r1,{pc}", 0xE9918000, 0x07060504, 0, 4},
        {"STC", 0xED800000, kStart + 4, 0, 1, true},
        {"MCR", 0xEE000010, kStart + 4, 0, 1, true},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        Board board(row.opcode);
        board.cpu.r[1] = kData;
        EXPECT_EQ(board.cpu.step(), row.cost);
        EXPECT_EQ(board.cpu.r[kPc], row.pc);
        EXPECT_EQ(board.cpu.r[kLink], row.link);
        // The second step runs whatever lies at the new address, and just its cost matters: a
        // halted core returns 0.
        EXPECT_EQ(board.cpu.step() == 0, row.halts);
    }
}

TEST(CpuArm, RandomCodeExecutes) {
    std::mt19937 random(2);
    Board board(0);
    board.bus.load(0, test::random_bytes(random, 0x10000));
    for (int round = 0; round < 50'000; ++round) {
        // A random instruction may have halted the core, and the next step would then return 0.
        board.cpu.halted = false;
        // R15 is among these, so each round also starts at a random address.
        for (u32& reg : board.cpu.r) reg = random();
        ASSERT_GT(board.cpu.step(), 0) << round;
    }
}

}  // namespace
