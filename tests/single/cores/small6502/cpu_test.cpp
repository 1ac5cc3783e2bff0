// Where the small core goes its own way. For the rest it is held against the NMOS core.
#include "single/cores/small6502/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/flat_bus.h"

namespace {

// Late in its page, so that a branch of +0x7F leaves it: 0x04F2 + 0x7F = 0x0571, still at 3
// cycles.
constexpr u16 kOrigin = 0x04F0;

struct Small6502 : testing::Test {
    test::FlatBus<16> bus;
    cpu6502::Cpu cpu;

    Small6502() { bus.attach(cpu); }

    int run(const Bytes& code) {
        bus.load(kOrigin, code);
        cpu.pc = kOrigin;
        return cpu.step();
    }
};

// Each opcode's length and cycles; '-' is the length of a jump.
constexpr std::string_view kOpcodes[] = {
    "-7 26 22 12 23 23 25 12 13 22 12 12 34 34 36 12",  // $00
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
    "-6 26 22 12 23 23 25 12 14 22 12 12 34 34 36 12",
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
    "-6 26 22 12 23 23 25 12 13 22 12 12 -3 34 36 12",  // $40
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
    "-6 26 22 12 23 23 25 12 14 22 12 12 -5 34 36 12",
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
    "22 27 22 12 24 24 24 12 12 12 12 12 35 35 35 12",  // $80
    "22 26 12 12 25 25 25 12 12 35 12 12 35 35 35 12",
    "22 26 22 12 23 23 23 12 12 22 12 12 34 34 34 12",
    "22 25 12 12 24 24 24 12 12 34 12 12 34 34 34 12",
    "22 26 22 12 23 23 25 12 12 22 12 12 34 34 36 12",  // $C0
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
    "22 26 22 12 23 23 25 12 12 22 12 12 34 34 36 12",
    "22 25 12 12 24 24 26 12 12 34 12 12 34 34 36 12",
};

TEST_F(Small6502, EveryOpcodeHasItsLengthAndPaysNothingForAPage) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        const std::string_view entry = kOpcodes[opcode / 16].substr(opcode % 16 * 3, 2);
        // With these values the absolute indexed modes and ($10),y cross a page, for example
        // 0x2010 + 0xFF = 0x210F, so a charge for crossing would show in the count.
        cpu.x = cpu.y = bus[0x10] = 0xFF;
        cpu.p = opcode & 0x20 ? 0x20 : 0xE3;  // no branch is taken
        EXPECT_EQ(run({u8(opcode), 0x10, 0x20}), entry[1] - '0') << std::hex << opcode;
        if (entry[0] == '-') continue;
        EXPECT_EQ(cpu.pc - kOrigin, entry[0] - '0') << std::hex << opcode;
    }
    cpu.p = 0x20;
    EXPECT_EQ(run({0xD0, 0x7F}), 3);  // bne
}

TEST_F(Small6502, DecimalFlagChangesNothing) {
    run({0xF8});  // sed
    cpu.a = 0x09;
    // Decimal addition would give 0x10. The sum leaves C clear, which the SBC below takes as a
    // borrow: 0x0A - 0x0A - 1 = 0xFF.
    run({0x69, 0x01});  // adc #1
    EXPECT_EQ(cpu.a, 0x0A);
    run({0xE9, 0x0A});  // sbc #10
    EXPECT_EQ(cpu.a, 0xFF);
}

TEST_F(Small6502, UndocumentedOpcodesFallThroughTheDecoder) {
    cpu.x = 1;
    cpu.y = 2;
    run({0x9C, 0x00, 0x20});  // sty $2000,x
    run({0x9E, 0x00, 0x21});  // stx $2100,x
    EXPECT_EQ(std::tuple(bus[0x2001], bus[0x2101]), std::tuple(2, 1));

    // This is the byte that $10,x reaches with x = 1. Its two top bits would appear in N and V if
    // 0x34 or 0x3C acted as BIT, whereas 0x24 is p unchanged. The second half of the check shows
    // that no opcode here stores over its own operand.
    bus[0x11] = 0xC0;
    for (const u8 opcode : {0x02, 0x34, 0x3C, 0x80, 0x82, 0xC2, 0xE2}) {
        run({opcode, 0x10, 0x00});
        EXPECT_EQ(std::tuple(cpu.p, bus[kOrigin + 1]), std::tuple(0x24, 0x10)) << +opcode;
    }
    // Y is 2 and so is the byte stored at 0x2001 above; equality adds Z and C to 0x24.
    run({0xDC, 0x00, 0x20});  // cpy $2000,x
    EXPECT_EQ(cpu.p, 0x27);
}

TEST_F(Small6502, StxAndStyReadFirstButStaDoesNot) {
    static int reads;
    cpu.read = [this](u16 address) {
        // Counts reads of the target alone, so the fetches of the code do not matter.
        reads += address == 0x10;
        return bus[address];
    };
    for (const auto& [opcode, expected] : {std::pair<u8, int>{0x84, 1}, {0x85, 0}, {0x86, 1}}) {
        reads = 0;
        run({opcode, 0x10});
        EXPECT_EQ(reads, expected) << +opcode;
    }
}

TEST_F(Small6502, RunsWithoutABus) {
    // No callbacks are attached, yet the opcode fetched is 0. The three pushes have no memory to
    // go to but still take sp from 0xFD to 0xFA.
    cpu6502::Cpu alone;
    EXPECT_EQ(alone.step(), 7);  // brk
    EXPECT_EQ(alone.sp, 0xFA);
}

}  // namespace
