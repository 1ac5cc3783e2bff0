/*
 * Runs single VAX instructions from hand-written machine code and checks registers, condition
 * codes and memory. Most tests set the registers and flags, then let execute() place the code at
 * kStart and take one step. The addressing modes are tested through the operand decoder directly.
 * The tests of halting and random code cover what does not complete: a halt must leave no partial
 * result behind.
 */
#include "single/vax/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"

namespace vax {
namespace {

constexpr u32 C = Cpu::carry, V = Cpu::overflow, Z = Cpu::zero, N = Cpu::negative;
// The limits of a signed long, kept unsigned like the registers they are compared with.
constexpr u32 kStart = 0x100, kMin = 0x80000000, kMax = 0x7FFFFFFF;

class VaxCpu : public testing::Test {
protected:
    /// Executes one instruction.
    bool execute(const Bytes& code) {
        // Only the bytes of this instruction are replaced. The registers, the flags and the rest
        // of memory carry over from the step before, on which several tests build.
        cpu.ram.load(kStart, code);
        cpu.regs[Cpu::pc] = kStart;
        // Without this, one halted instruction would stop all the later ones, as step() refuses to
        // run while halted.
        cpu.halted = false;
        return cpu.step();
    }

    Cpu cpu;
};

TEST_F(VaxCpu, ComputesResultsAndConditionCodes) {
    // The sources are R0 and R1. The result is looked for in R1.
    const struct {
        const char* name;
        Bytes code;
        u32 r0, r1, flags_before, result, flags;
    } cases[] = {
        {"NOP", {0x01}, 0, 5, N | C, 5, N | C},
        {"MOVB", {0x90, 0x50, 0x51}, 0x1280, 0x11223344, V | C, 0x11223380, N | C},
        {"MOVW", {0xB0, 0x50, 0x51}, 0x10000, 0x11223344, 0, 0x11220000, Z},
        {"MOVL", {0xD0, 0x50, 0x51}, kMin, 0, Z, kMin, N},
        {"CLRB", {0x94, 0x51}, 0, 0x1234, N | V | C, 0x1200, Z},
        {"CLRW", {0xB4, 0x51}, 0, 0x123456, 0, 0x120000, Z},
        {"CLRL", {0xD4, 0x51}, 0, kMin, 0, 0, Z},
        {"TSTB", {0x95, 0x51}, 0, 0x100, V | C, 0x100, Z},
        {"TSTW", {0xB5, 0x51}, 0, 0x8000, 0, 0x8000, N},
        {"TSTL", {0xD5, 0x51}, 0, 0x8000, N, 0x8000, 0},
        {"INCB", {0x96, 0x51}, 0, 0x1FF, 0, 0x100, Z},
        {"INCW", {0xB6, 0x51}, 0, 0x7FFF, C, 0x8000, N | V | C},
        {"INCL", {0xD6, 0x51}, 0, kMax, 0, kMin, N | V},
        {"DECB", {0x97, 0x51}, 0, 0x180, 0, 0x17F, V},
        {"DECW", {0xB7, 0x51}, 0, 0x10000, V, 0x1FFFF, N},
        {"DECL", {0xD7, 0x51}, 0, 1, C, 0, Z | C},
        {"MOVAB", {0x9E, 0x40, 0x61, 0x51}, 3, 100, V | C, 103, C},
        {"MOVAW", {0xAE, 0x40, 0x61, 0x51}, 3, 100, 0, 106, 0},
        {"MOVAL", {0xDE, 0x40, 0x61, 0x51}, 3, 100, 0, 112, 0},
        {"ADDL2", {0xC0, 0x50, 0x51}, 1, kMax, C, kMin, N | V},
        {"ADDL3", {0xC1, 0x50, 0x01, 0x51}, ~0u, 9, 0, 0, Z | C},
        {"SUBL2", {0xC2, 0x50, 0x51}, 1, kMin, C, kMax, V},
        {"SUBL3", {0xC3, 0x50, 0x01, 0x51}, 2, 9, 0, ~0u, N | C},
        {"MULL2", {0xC4, 0x50, 0x51}, 0x10000, 0x10000, V | C, 0, Z},
        {"MULL3", {0xC5, 0x50, 0x03, 0x51}, -2u, 9, 0, -6u, N},
        {"DIVL2", {0xC6, 0x50, 0x51}, 2, -7u, V | C, -3u, N},
        {"DIVL2 overflows", {0xC6, 0x50, 0x51}, ~0u, kMin, C, kMin, N | V},
        {"DIVL3", {0xC7, 0x50, 0x3F, 0x51}, 10, 9, 0, 6, 0},
        {"BISL2", {0xC8, 0x50, 0x51}, 6, 3, V | C, 7, C},
        {"BISL3", {0xC9, 0x50, 0x03, 0x51}, 6, 8, 0, 7, 0},
        {"BICL2", {0xCA, 0x50, 0x51}, 6, 3, V | C, 1, C},
        {"BICL3", {0xCB, 0x50, 0x03, 0x51}, 7, 8, 0, 0, Z},
        {"XORL2", {0xCC, 0x50, 0x51}, 6, 3, V | C, 5, C},
        {"XORL3", {0xCD, 0x50, 0x03, 0x51}, ~0u, 8, 0, ~3u, N},
        {"MNEGL", {0xCE, 0x50, 0x51}, kMin, 0, 0, kMin, N | V | C},
        {"CMPL", {0xD1, 0x50, 0x51}, 1, 2, 0, 2, N | C},
        {"MCOML", {0xD2, 0x50, 0x51}, ~0u, 9, V | C, 0, Z | C},
        {"BITL", {0xD3, 0x50, 0x51}, 4, 3, V | C, 3, Z | C},
        {"ADWC", {0xD8, 0x50, 0x51}, ~0u, 5, C, 5, C},
        {"SBWC", {0xD9, 0x50, 0x51}, ~0u, 0, C, 0, Z | C},
        {"ASHL left", {0x78, 0x50, 0x51, 0x51}, 0x11F, 3, V | C, kMin, N},
        {"ASHL far left", {0x78, 0x50, 0x51, 0x51}, 32, 3, 0, 0, Z},
        {"ASHL right", {0x78, 0x8F, 0xFE, 0x51, 0x51}, 0, -16u, 0, -4u, N},
        {"ASHL far right", {0x78, 0x50, 0x51, 0x51}, 0x80, kMin, 0, ~0u, N},
        {"ROTL", {0xDA, 0x50, 0x51, 0x51}, 33, kMin, V, 1, C},
        {"ROTL right", {0xDA, 0x50, 0x51, 0x51}, 0xFF, 1, C, kMin, N},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registers not listed become zero, so nothing is left over from the case before.
        cpu.regs = {c.r0, c.r1};
        cpu.psl = c.flags_before;
        EXPECT_TRUE(execute(c.code));
        EXPECT_EQ(cpu.regs[1], c.result);
        EXPECT_EQ(cpu.psl, c.flags);
        // The program counter must stand right behind the last operand, which shows that each
        // specifier was read at its full length.
        EXPECT_EQ(cpu.regs[Cpu::pc], kStart + c.code.size());
    }
}

TEST_F(VaxCpu, BranchesAsTheHostCompares) {
    for (const u32 a : {0u, 1u, kMax, kMin, ~0u}) {
        for (const u32 b : {0u, 1u, kMax, kMin, ~0u}) {
            // Taken in 64 bits, the difference has its true sign even where 32 bits overflow: kMin
            // - 1 is negative here, but its low 32 bits are kMax.
            const i64 difference = i64{i32(a)} - i32(b);
            const bool overflows = difference != i32(a - b);
            const std::pair<u8, bool> branches[] = {
                {0x11, true},           {0x12, a != b},          {0x13, a == b},
                {0x14, difference > 0}, {0x15, difference <= 0}, {0x18, difference >= 0},
                {0x19, difference < 0}, {0x1A, a > b},           {0x1B, a <= b},
                {0x1C, !overflows},     {0x1D, overflows},       {0x1E, a >= b},
                {0x1F, a < b},
            };
            cpu.regs = {a, b};
            execute({0xD1, 0x50, 0x51});  // cmpl r0,r1
            for (const auto& [opcode, taken] : branches) {
                // The displacement FEh is -2, so a branch that is taken lands on itself. The flags
                // must survive each branch, because a single compare serves all thirteen.
                execute({opcode, 0xFE});
                EXPECT_EQ(cpu.regs[Cpu::pc], taken ? kStart : kStart + 2)
                    << std::hex << int{opcode} << " after " << a << ", " << b;
            }
        }
    }
}

TEST_F(VaxCpu, JumpsAndUsesTheStack) {
    execute({0x31, 0x00, 0xFF});  // brw
    // The displacement is FF00h, or -256, and counts from the end of the instruction: 103h - 100h
    // = 3.
    EXPECT_EQ(cpu.regs[Cpu::pc], 3u);
    // Where an address is wanted, the literal itself serves as the address.
    execute({0x17, 0x2A});  // jmp #42
    EXPECT_EQ(cpu.regs[Cpu::pc], 42u);

    cpu.regs[Cpu::sp] = 0x800;
    // The program counter has passed the specifier by then: 103h + 10h = 113h. The address pushed
    // for the return is 103h.
    execute({0x16, 0xAF, 0x10});  // jsb 16(pc)
    EXPECT_EQ(cpu.regs[Cpu::pc], kStart + 0x13);
    execute({0x05});  // rsb
    EXPECT_EQ(cpu.regs[Cpu::pc], kStart + 3);

    cpu.psl = V | C;
    // The stack pointer is read before the push lowers it, so 800h is stored at 7FCh.
    execute({0xDD, 0x5E});  // pushl sp
    EXPECT_EQ(cpu.regs[Cpu::sp], 0x7FCu);
    EXPECT_EQ(cpu.ram.read(0x7FC, 4), 0x800u);
    EXPECT_EQ(cpu.psl, 0u);
}

TEST_F(VaxCpu, DecodesEveryAddressingMode) {
    // Word operands, with R1 = 2000h and R2 = 3. The long at 2000h is 3000h, the one at 107h 4000h.
    const struct {
        Bytes specifier;
        u32 address;
        u32 r1_after = 0x2000;
    } cases[] = {
        {{0x61}, 0x2000},
        {{0x71}, 0x1FFE, 0x1FFE},
        {{0x81}, 0x2000, 0x2002},
        {{0x91}, 0x3000, 0x2004},
        {{0x9F, 0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {{0xA1, 0xFF}, 0x1FFF},
        {{0xAF, 0x05}, 0x107},
        {{0xBF, 0x05}, 0x4000},
        {{0xC1, 0x00, 0xFF}, 0x1F00},
        {{0xD1, 0x07, 0xE1}, 0x4000},
        {{0xE1, 0x00, 0x00, 0x01, 0x00}, 0x12000},
        {{0xF2, 0xFD, 0x1F, 0x00, 0x00}, 0x3000},
        {{0x42, 0x91}, 0x3006, 0x2004},
        {{0x42, 0x20}, 0x26},
    };
    cpu.ram.write(0x2000, 0x3000, 4);
    // This long lies clear of the specifiers, of which the longest ends at 104h.
    cpu.ram.write(0x107, 0x4000, 4);
    for (const auto& [specifier, address, r1_after] : cases) {
        SCOPED_TRACE(testing::PrintToString(specifier));
        // Set anew each time, since some modes change R1.
        cpu.regs = {0, 0x2000, 3};
        cpu.regs[Cpu::pc] = kStart;
        cpu.ram.load(kStart, specifier);
        const Operand operand = cpu.operand_full(2);
        EXPECT_TRUE(operand.has_address);
        EXPECT_EQ(operand.address, address);
        EXPECT_EQ(operand.value, cpu.ram.read(address, 2));
        EXPECT_EQ(cpu.regs[1], r1_after);
        EXPECT_EQ(cpu.regs[Cpu::pc], kStart + specifier.size());
    }
}

TEST_F(VaxCpu, StoresWrapByteByByteAndSpareImmediates) {
    // Only two bytes fit below the top of memory. 44h and 33h go there, 22h and 11h go on at
    // address 0, where they read back as 1122h.
    cpu.regs = {0x11223344, 0xFFFFFFFE};
    execute({0xD0, 0x50, 0x61});  // movl r0,(r1)
    EXPECT_EQ(cpu.ram.read(0, 4), 0x1122u);
    EXPECT_EQ(cpu.ram.read(Memory::kSize - 2, 4), 0x11223344u);

    // An immediate destination would lie within the instruction itself. The store is dropped, and
    // the byte in the code stays 99h.
    execute({0x90, 0x50, 0x8F, 0x99});  // movb r0,#99h
    EXPECT_EQ(cpu.ram.read(kStart + 3, 1), 0x99u);
}

TEST_F(VaxCpu, HaltsWithoutAResult) {
    constexpr char kUnimplemented[] = "unimplemented VAX opcode - halted (subset core)";
    // A long chain of index prefixes after the opcode. An index on top of an index is refused, so
    // the chain must not be followed to its end.
    Bytes endless_index(1 << 20, 0x41);
    endless_index[0] = 0xD0;
    // The bad operand comes last in the ADDL3 case: both sources are read by then, but neither the
    // result nor the flags may be written.
    const std::pair<Bytes, const char*> cases[] = {
        {{0x00}, "HALT"},
        {{0xFB}, kUnimplemented},
        {{0xC6, 0x00, 0x51}, "DIVL2 by zero - halted"},
        {{0xC7, 0x00, 0x05, 0x51}, "DIVL3 by zero - halted"},
        {{0xC1, 0x05, 0x05, 0x41, 0x41, 0x61}, kUnimplemented},
        {{0xDD, 0x41, 0x41, 0x61}, kUnimplemented},
        {endless_index, kUnimplemented},
    };
    for (const auto& [code, reason] : cases) {
        SCOPED_TRACE(int{code[0]});
        cpu.regs = {0, 7};
        cpu.psl = Z;
        EXPECT_FALSE(execute(code));
        EXPECT_EQ(cpu.halt_reason, reason);
        EXPECT_EQ(cpu.regs[1], 7u);
        // The failed PUSHL must not have moved the stack pointer from 0.
        EXPECT_EQ(cpu.regs[Cpu::sp], 0u);
        EXPECT_EQ(cpu.psl, Z);
    }
    // The last case has left the processor halted, so this step does nothing and is not counted,
    // while each halting instruction was.
    EXPECT_FALSE(cpu.step());
    EXPECT_EQ(cpu.instructions, std::size(cases));
}

TEST_F(VaxCpu, SurvivesRandomCode) {
    std::mt19937 random(1);
    int completed = 0;
    for (int i = 0; i < 30'000; ++i) {
        // Picks from R0 to R14 only, as execute() sets the program counter itself. The other
        // registers keep what earlier rounds left in them.
        cpu.regs[random() % 15] = random();
        completed += execute(test::random_bytes(random, 20));
    }
    // Makes sure that enough instructions run to the end, since a core that halted on nearly
    // everything would pass without testing much.
    EXPECT_GT(completed, 5000);
}

}  // namespace
}  // namespace vax
