/*
 * Checks the 8080 core mainly by running it in lockstep with the Z80 core: both get the same
 * random registers and memory, take one step, and must agree afterwards. Parity and auxiliary
 * carry are left out of that comparison and have a table of their own, as do the cycle counts,
 * which the lockstep test does not look at. The fixture's `run` resets the core, so table rows
 * start from known registers, but memory behind the loaded code keeps its earlier contents.
 */
#include "panel/cores/i8080/cpu.h"

#include <gtest/gtest.h>

#include "panel/cores/i8080/operations.h"
#include "panel/cores/z80/cpu.h"
#include "tests/support/files.h"
#include "tests/support/flat_bus.h"

namespace {

using namespace i8080;

constexpr u8 kS = 0x80, kZ = 0x40, kAc = 0x10, kP = 0x04, kCy = 0x01;

class Cpu8080Test : public testing::Test {
protected:
    test::FlatBus<16> bus;
    Cpu8080 cpu;

    Cpu8080Test() {
        bus.attach(cpu);
        cpu.in = [](u8 port) { return ~port; };
        // Output lands in page zero at the port's address, so a comparison of the two memories
        // also covers OUT.
        cpu.out = [this](u8 port, u8 value) { bus[port] = value; };
    }

    int run(const Bytes& code, u8 a = 0, u8 flags = 0) {
        cpu.reset();
        // This has to follow the reset, which would otherwise undo it.
        set_psw(cpu, base::make_word(a, flags));
        bus.load(0, code);
        return cpu.step();
    }
};

/// The documented opcode that a Z80 takes for the same instruction.
u8 documented(u8 opcode) {
    // Opcodes such as 0x18 do nothing on an 8080, but are relative jumps or an exchange on a Z80.
    if (opcode < 0x40 && opcode % 8 == 0) return 0x00;                    // NOP
    if (opcode == 0xCB) return 0xC3;                                      // JMP
    if (opcode == 0xD9) return 0xC9;                                      // RET
    if (opcode == 0xDD || opcode == 0xED || opcode == 0xFD) return 0xCD;  // CALL
    return opcode;
}

// The Z80 runs 8080 code, apart from P and AC, which the next test covers.
TEST_F(Cpu8080Test, EveryOpcodeAgreesWithTheZ80) {
    std::mt19937 random(8080);
    test::FlatBus<16> other_bus;
    std::ranges::copy(test::random_bytes(random, 0x10000), bus.memory.begin());
    other_bus.load(0, bus.memory);
    z80::Z80 zilog;
    other_bus.attach(zilog);
    zilog.in = [](u16 port) { return ~port; };
    zilog.out = [&other_bus](u16 port, u8 value) { other_bus[port & 0xFF] = value; };

    for (int n = 0; n < 256 * 40; ++n) {
        const u8 opcode = base::low_byte(n);
        cpu.halted = zilog.halted = false;
        // The inner assignment cuts the random number to 16 bits, and that same value then goes to
        // the 8080 core.
        set<Pair::bc>(cpu, zilog.bc = random());
        set<Pair::de>(cpu, zilog.de = random());
        set<Pair::hl>(cpu, zilog.hl = random());
        set_psw(cpu, random());
        // A set N would make the Z80's DAA subtract instead of add.
        zilog.set_af(psw(cpu) & ~0x02);  // which is N there
        cpu.sp = zilog.sp = random();
        cpu.pc = zilog.pc = random();
        bus[cpu.pc] = other_bus[cpu.pc] = opcode;
        // Substituting at the fetch leaves the real opcode in both memories, so they stay
        // comparable. Operands still come from memory.
        zilog.fetch = [opcode](u16) { return documented(opcode); };
        // The 8080 pushes bit 1 of its flags as 1, so the Z80 has to push it too or the stacks
        // would differ.
        if (opcode == 0xF5) zilog.f |= 0x02;  // PUSH PSW
        cpu.step();
        zilog.step();

        constexpr u16 kCompared = 0xFF00 | kS | kZ | kCy;
        ASSERT_EQ(std::tuple(psw(cpu) & kCompared, get<Pair::bc>(cpu), get<Pair::de>(cpu),
                             get<Pair::hl>(cpu), cpu.sp, cpu.pc, cpu.inte, cpu.halted),
                  std::tuple(zilog.af() & kCompared, zilog.bc, zilog.de, zilog.hl, zilog.sp,
                             zilog.pc, zilog.iff1, zilog.halted))
            << "opcode " << std::hex << +opcode;
        ASSERT_TRUE(bus.memory == other_bus.memory) << "opcode " << std::hex << +opcode;
    }
}

TEST_F(Cpu8080Test, ParityAndAuxiliaryCarry) {
    const struct {
        const char* name;
        Bytes code;
        // In the DAA row 0x9B gains 6 for its low digit and 0x60 for its high one: 0x9B + 0x66 =
        // 0x101, which leaves 0x01 and a carry.
        u8 a, flags, a_after, flags_after;
    } cases[] = {
        {"adi", {0xC6, 0x01}, 0x7F, 0, 0x80, kS | kAc},
        {"aci", {0xCE, 0x0F}, 0xF0, kCy, 0x00, kZ | kAc | kP | kCy},
        {"sui", {0xD6, 0x01}, 0x00, 0, 0xFF, kS | kAc | kP | kCy},
        {"sbi", {0xDE, 0x05}, 0x15, kCy, 0x0F, kAc | kP},
        {"cpi", {0xFE, 0x10}, 0x21, kAc, 0x21, kP},
        {"ani", {0xE6, 0x03}, 0x01, kCy, 0x01, kAc},
        {"xri", {0xEE, 0x03}, 0x00, kAc | kCy, 0x03, kP},
        {"ori", {0xF6, 0x01}, 0x00, kAc | kP, 0x01, 0},
        {"inr", {0x3C}, 0x0F, kCy, 0x10, kAc | kCy},
        {"dcr with a borrow", {0x3D}, 0x10, 0, 0x0F, kAc | kP},
        {"dcr without", {0x3D}, 0x02, kAc, 0x01, 0},
        {"daa", {0x27}, 0x9B, 0, 0x01, kAc | kCy},
        {"rlc", {0x07}, 0x80, kAc | kP, 0x01, kAc | kP | kCy},
        {"cma", {0x2F}, 0x00, 0, 0xFF, 0},
    };
    for (const auto& c : cases) {
        run(c.code, c.a, c.flags);
        EXPECT_EQ(psw(cpu), base::make_word(c.a_after, c.flags_after | 0x02)) << c.name;
    }
}

TEST_F(Cpu8080Test, Cycles) {
    // With all flags clear: NZ holds and Z does not.
    const std::pair<u8, int> cases[] = {
        {0x41, 5},  {0x46, 7},  {0x70, 7},  {0x76, 7},  {0x80, 4}, {0x86, 7},  {0x34, 10},
        {0x36, 10}, {0x22, 16}, {0x3A, 13}, {0xC0, 11}, {0xC8, 5}, {0xC2, 10}, {0xCA, 10},
        {0xC4, 17}, {0xCC, 11}, {0xDD, 17}, {0xE3, 18}, {0xE9, 5}, {0xEB, 4},  {0xFF, 11},
    };
    for (const auto& [opcode, cycles] : cases) {
        // A conditional call or return costs more when taken, 17 against 11 and 11 against 5,
        // while a conditional jump costs 10 either way.
        EXPECT_EQ(run({opcode}), cycles) << std::hex << +opcode;
        EXPECT_EQ(cpu.cycles, u64(cycles)) << std::hex << +opcode;
    }
}

TEST_F(Cpu8080Test, OnlyAnEnabledInterruptEndsAHalt) {
    run({0x76});  // hlt
    cpu.interrupt(0xFF);
    // With interrupts disabled the request is ignored: the core idles for 4 cycles and counts no
    // instruction.
    EXPECT_EQ(cpu.step(), 4);
    EXPECT_EQ(cpu.instructions, 1u);

    cpu.inte = true;
    cpu.interrupt(0xD7);  // rst 2
    EXPECT_EQ(cpu.pc, 0x10);
    // The return address is that of the byte behind HLT, so the program goes on after the halt.
    EXPECT_EQ(pop(cpu), 1);
    EXPECT_EQ(cpu.cycles, 7u + 4 + 11);
    EXPECT_FALSE(cpu.halted || cpu.inte);
}

}  // namespace
