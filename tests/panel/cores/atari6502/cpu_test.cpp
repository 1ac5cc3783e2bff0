// Where the Atari's core goes its own way. For the rest it is held against the NMOS core.
#include "panel/cores/atari6502/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/flat_bus.h"

namespace {

constexpr u16 kOrigin = 0x10FD;

struct Atari6502 : testing::Test {
    test::FlatBus<16> bus;
    atari6502::Cpu6502 cpu;

    Atari6502() { bus.attach(cpu); }

    int run(const Bytes& code) {
        bus.load(kOrigin, code);
        cpu.pc = kOrigin;
        return cpu.step();
    }
};

// Each opcode's cycles; '.' jams.
constexpr std::string_view kCycles[] = {
    "767.335.322.446.", "257.446.247.447.", "667.335.422.446.", "257.446.247.447.",  // $00
    "667.335.322.346.", "257.446.247.447.", "667.335.422.546.", "257.446.247.447.",  // $40
    "267.333.222.444.", "267.444.252.457.", "262.333.222.444.", "254.444.242.444.",  // $80
    "267.335.222.446.", "257.446.247.447.", "267.335.222.446.", "257.446.247.447.",  // $C0
};

TEST_F(Atari6502, EveryOpcodeTakesItsCyclesAndOnlyBranchesPayForAPage) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        const char entry = kCycles[opcode / 16][opcode % 16];
        cpu.reset();
        cpu.x = cpu.y = bus[0x10] = 0xFF;
        cpu.p = opcode & 0x20 ? 0x20 : 0xE3;  // no branch is taken
        EXPECT_EQ(run({u8(opcode), 0x10, 0x20}), entry == '.' ? 2 : entry - '0')
            << std::hex << opcode;
        EXPECT_EQ(cpu.jammed, entry == '.') << std::hex << opcode;
    }
    cpu.reset();
    EXPECT_EQ(run({0xD0, 0x02}), 4);  // bne
}

TEST_F(Atari6502, UndocumentedOpcodesDoWhatTheirFieldsSpell) {
    cpu.x = 1;
    cpu.y = 2;
    run({0x9C, 0x00, 0x20});  // sty $2000,x
    run({0x9E, 0x00, 0x21});  // stx $2100,y
    run({0xDA, 0x00, 0x22});  // dec $2200,y
    EXPECT_EQ(std::tuple(bus[0x2001], bus[0x2102], bus[0x2202]), std::tuple(2, 1, 0xFF));

    run({0xB2, 0xFE});  // ldx from two bytes before the next instruction
    EXPECT_EQ(cpu.x, 0xB2);
    bus[0xC2] = 0xC0;
    run({0x34, 0x10});  // bit $10,x
    EXPECT_EQ(cpu.p, 0xE6);

    for (const u8 opcode : {0x02, 0x80, 0x82, 0x89, 0xC2}) {
        run({opcode, 0x10});
        EXPECT_EQ(std::tuple(cpu.pc, bus[kOrigin + 1], bus[0]), std::tuple(kOrigin + 2, 0x10, 0))
            << +opcode;
    }
}

TEST_F(Atari6502, StoresDoNotReadWhereTheyWrite) {
    // A read there would advance a data port, as the disk's at $D1D3, before the byte arrives.
    struct {
        test::FlatBus<16>& bus;
        std::vector<u16> reads, writes;
    } seen{bus, {}, {}};
    cpu.read = [&seen](u16 address) {
        seen.reads.push_back(address);
        return seen.bus[address];
    };
    cpu.write = [&seen](u16 address, u8) { seen.writes.push_back(address); };
    bus.load(0x10, Bytes{0x00, 0x20, 0x30});  // pointers for (zp),Y and (zp,X)
    // STA, STX and STY in all their modes, and the undocumented stores that their fields spell.
    for (const u8 opcode : {0x81, 0x84, 0x85, 0x86, 0x8C, 0x8D, 0x8E, 0x91, 0x94, 0x95, 0x96, 0x99,
                            0x9C, 0x9D, 0x9E}) {
        seen.reads.clear();
        seen.writes.clear();
        cpu.x = 1;
        cpu.y = 2;
        run({opcode, 0x10, 0x40});
        ASSERT_EQ(seen.writes.size(), 1u) << std::hex << +opcode;
        EXPECT_THAT(seen.reads, testing::Not(testing::Contains(seen.writes[0])))
            << std::hex << +opcode;
    }
}

TEST_F(Atari6502, DecimalOverflowIsThatOfTheBinarySum) {
    cpu.a = 0x79;
    cpu.p = 0x28;
    run({0x69, 0x01});  // adc #1
    EXPECT_EQ(std::tuple(cpu.a, cpu.p), std::tuple(0x80, 0xA8));
}

TEST_F(Atari6502, InterruptsDoNotEndAJamButAResetDoes) {
    bus.load(0xFFFA, Bytes{0x00, 0xA0, 0x00, 0xC0, 0x00, 0xE0});
    cpu.a = cpu.x = cpu.y = 1;
    run({0x03});
    EXPECT_EQ(cpu.step(), 2);
    EXPECT_EQ(std::tuple(cpu.instructions, cpu.cycles), std::tuple(1, 4));

    cpu.irq();  // masked
    EXPECT_EQ(cpu.pc, kOrigin + 1);
    cpu.nmi();
    EXPECT_EQ(std::tuple(cpu.pc, cpu.cycles), std::tuple(0xA000, 11));
    cpu.p = 0x28;
    cpu.irq();
    EXPECT_EQ(std::tuple(cpu.pc, cpu.p, bus[0x1F8], cpu.jammed),
              std::tuple(0xE000, 0x2C, 0x28, true));

    cpu.reset();
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sp, cpu.p, cpu.jammed), std::tuple(0xC000, 0xFD, 0x24, false));
    EXPECT_EQ(cpu.a + cpu.x + cpu.y + cpu.cycles + cpu.instructions, 0u);
}

}  // namespace
