/*
 * Steps a 68000 core through short programs on a flat memory and checks exceptions, STOP, unusual
 * encodings and, at the end, all 65536 opcodes with random operands. A board writes the program
 * and a table of vectors with distinct handler addresses, so the program counter after a step
 * tells which exception was taken. The stacked status and return address are then read back from
 * memory through the active stack pointer.
 */
#include "panel/cores/m68000/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"
#include "tests/support/flat_bus.h"

namespace {

using namespace m68000;
using Words = std::vector<u16>;

constexpr u32 kStart = 0x1000, kSupervisorStack = 0x8000, kUserStack = 0x7000;

constexpr u32 handler(int vector) { return 0x2000 + 0x10 * vector; }

/// In supervisor mode at `kStart`, with every vector pointing at its `handler`.
struct Board {
    test::FlatBus<16> bus;
    Cpu68000 cpu;

    explicit Board(const Words& code) {
        bus.attach(cpu);
        // Just the low word of each 32-bit vector is written, so handlers must lie below 0x10000
        // with the high word zero. Vector 35, for TRAP #3, leads to 0x2230.
        for (int vector = 0; vector < 64; ++vector) put_word(4 * vector + 2, handler(vector));
        // The address is advanced inside the argument, and the subtraction yields its value from
        // before.
        for (u32 address = kStart; const u16 word : code) put_word((address += 2) - 2, word);
        cpu.pc = kStart;
        cpu.a[7] = kSupervisorStack;
        cpu.usp = kUserStack;
    }

    void put_word(u32 address, u16 word) {
        bus[address] = base::high_byte(word);
        bus[address + 1] = base::low_byte(word);
    }
    u32 word(u32 address) { return base::make_word(bus[address], bus[address + 1]); }
    u32 stacked_sr() { return word(cpu.a[7]); }
    // The frame is six bytes: the status word at the stack pointer, then the high and the low word
    // of the address.
    u32 stacked_pc() { return word(cpu.a[7] + 2) << 16 | word(cpu.a[7] + 4); }
};

TEST(Cpu68000, ExceptionsFromUserModeStackTheRightAddress) {
    const struct {
        const char* name;
        Words code;
        int vector;
        // TRAP and the division by zero stack the address of the next instruction; the other rows
        // stack that of the instruction itself, offset 0.
        u32 stacked_offset;
        int cost;
    } cases[] = {
        {"TRAP #3", {0x4E43}, 35, 2, 34},
        {"DIVU #0,D0", {0x80FC, 0}, 5, 4, 8},
        {"line A", {0xA000}, 10, 0, 34},
        {"line F", {0xF000}, 11, 0, 34},
        {"ILLEGAL", {0x4AFC}, 4, 0, 4},
        {"NBCD D0", {0x4800}, 4, 0, 4},
        {"CHK D0,D0", {0x4180}, 4, 0, 4},
        {"TRAPV", {0x4E76}, 4, 0, 4},
        {"MOVEQ with bit 8", {0x7100}, 4, 0, 4},
        {"JMP D0", {0x4EC0}, 4, 0, 4},
        {"EORI #$2000,SR", {0x0A7C, 0x2000}, 8, 0, 8},
        {"MOVE (A0)+,SR", {0x46D8}, 8, 0, 8},
        {"MOVE A0,USP", {0x4E60}, 8, 0, 8},
        {"STOP", {0x4E72, 0x2000}, 8, 0, 8},
        {"RTE", {0x4E73}, 8, 0, 8},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Board board(row.code);
        // Clearing the supervisor bit swaps the stacks, so A7 holds the user stack until the
        // exception swaps them back.
        board.cpu.set_sr(trace | 0x0300 | carry);
        EXPECT_EQ(board.cpu.step(), row.cost);
        EXPECT_EQ(board.cpu.pc, handler(row.vector));
        // Entering a handler sets supervisor mode and clears trace, while the interrupt mask and
        // the carry stay.
        EXPECT_EQ(board.cpu.sr, supervisor | 0x0300 | carry);
        EXPECT_EQ(board.cpu.a[7], kSupervisorStack - 6);
        EXPECT_EQ(board.cpu.usp, kUserStack);
        // The privileged MOVE (A0)+,SR must be refused before it increments A0.
        EXPECT_EQ(board.cpu.a[0], 0u);
        EXPECT_EQ(board.stacked_sr(), trace | 0x0300u | carry);
        EXPECT_EQ(board.stacked_pc(), kStart + row.stacked_offset);
    }
}

TEST(Cpu68000, AZeroVectorHaltsIt) {
    Board board({0x4AFC});
    // Without a handler to go to the core halts, and later steps return 0.
    board.put_word(4 * vectors::kIllegalInstruction + 2, 0);
    board.cpu.step();
    EXPECT_TRUE(board.cpu.halted);
    EXPECT_EQ(board.cpu.step(), 0);
    EXPECT_EQ(board.cpu.instructions, 1u);
}

TEST(Cpu68000, StopWaitsForALevelAboveTheMask) {
    Board board({0x4E72, 0x2300});  // stop #$2300
    Cpu68000& cpu = board.cpu;
    cpu.step();
    // The mask is 3 as well, and a request must exceed it to wake the core.
    cpu.pending_level = 3;
    EXPECT_EQ(cpu.step(), 4);
    EXPECT_EQ(cpu.pc, kStart + 4);

    cpu.pending_level = 5;
    EXPECT_EQ(cpu.step(), 44);
    EXPECT_FALSE(cpu.stopped);
    // Level 5 uses vector 24 + 5 = 29, and the mask rises to 5 so that the same level cannot
    // interrupt its own handler.
    EXPECT_EQ(cpu.pc, handler(29));
    EXPECT_EQ(cpu.sr, 0x2500);
    EXPECT_EQ(board.stacked_sr(), 0x2300u);
    EXPECT_EQ(board.stacked_pc(), kStart + 4);
    EXPECT_EQ(cpu.cycles, 4u + 44);
}

TEST(Cpu68000, EncodingsThatTheChipTreatsOtherwise) {
    const struct {
        const char* name;
        Words code;
        // The defaults equal the starting values, so a row names just the registers it expects to
        // change.
        u32 pc_offset, d0 = 0x80000000, a0 = 0x4001;
    } cases[] = {
        {"BRA.L", {0x60FF, 0x0001, 0x0000}, 0x10002},
        {"BEQ.L, not taken", {0x67FF, 0x0001, 0x0000}, 6},
        {"$4E74 is skipped", {0x4E74, 0x0008}, 4},
        {"MOVEC is skipped", {0x4E7B, 0x0801}, 4},
        {"DIVS #-1 overflows", {0x81FC, 0xFFFF}, 4},
        {"mode 7.5 addresses 0", {0x203D}, 2, handler(0)},
        {"CMPM.L runs as EOR.L D1,A0", {0xB388}, 2, 0x80000000, 0x4002},
        {"ADDX.L -(An) runs as ADD.L D1,A0", {0xD388}, 2, 0x80000000, 0x4004},
        {"MOVEP runs as BSET D1,A0", {0x03C8}, 2, 0x80000000, 0x4009},
        {"SBCD runs as OR.B D1,D0", {0x8300}, 2, 0x80000003},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Board board(row.code);
        // D1 is 3 and A0 is 0x4001, which makes the operations tell apart: EOR gives 0x4002, ADD
        // 0x4004, and setting bit 3 gives 0x4009.
        board.cpu.d = {0x80000000, 3};
        board.cpu.a[0] = 0x4001;
        board.cpu.step();
        EXPECT_EQ(board.cpu.pc, kStart + row.pc_offset);
        EXPECT_EQ(board.cpu.d[0], row.d0);
        EXPECT_EQ(board.cpu.a[0], row.a0);
        // An exception would have pushed six bytes here.
        EXPECT_EQ(board.cpu.a[7], kSupervisorStack);
    }
}

TEST(Cpu68000, EveryOpcodeExecutesWithRandomOperands) {
    std::mt19937 random(68000);
    Board board({});
    board.bus.load(0, test::random_bytes(random, 0x10000));
    Cpu68000& cpu = board.cpu;
    for (int opcode = 0; opcode <= 0xFFFF; ++opcode) {
        // A random vector may be zero and STOP may have run, and either would keep the next opcode
        // from executing.
        cpu.halted = cpu.stopped = false;
        cpu.set_sr(random());
        for (int n = 0; n < 16; ++n) cpu.any_register(n) = random();
        // The program counter is wherever the last instruction left it, so the opcode is planted
        // there, with random bytes behind it as operands.
        board.put_word(cpu.pc, opcode);
        ASSERT_GT(cpu.step(), 0) << opcode;
    }
}

}  // namespace
