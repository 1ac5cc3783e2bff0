// What single-instruction vectors cannot show: interrupts, the options, and the places where the
// core has rules of its own.
#include "panel/cores/z80/cpu.h"

#include <gmock/gmock.h>

#include "tests/support/flat_bus.h"

namespace {

using z80::Z80;

struct Computer {
    test::FlatBus<16> bus;
    Z80 cpu;

    explicit Computer(const Bytes& code) {
        bus.attach(cpu);
        bus.load(0, code);
    }
    // The word on top of the stack, low byte at SP; after an interrupt this is the return address.
    u16 stacked() { return base::make_word(bus[cpu.sp + 1], bus[cpu.sp]); }
};

TEST(Z80, AnInterruptEndsHaltAndEntersByMode) {
    constexpr struct {
        // In mode 0 the bus byte is an opcode: $FF is RST 38h and $D7 is RST 10h. The NOP, $00,
        // still ends the halt and clears the enables, but pushes nothing and adds no cycles.
        int mode, bus, pc, cycles;
    } kCases[] = {{0, 0xFF, 0x0038, 11},
                  {0, 0xD7, 0x0010, 11},
                  {0, 0x00, 0x0002, 0},
                  {1, 0xD7, 0x0038, 13},
                  {2, 0xFF, 0x1234, 19}};
    for (const auto& row : kCases) {
        SCOPED_TRACE(&row - kCases);
        Computer c({0xFB, 0x76});  // ei; halt
        // Mode 2 looks here with I = $80 and $FF on the bus, so the vector's low bit is taken as
        // 0.
        c.bus.load(0x80FE, Bytes{0x34, 0x12});
        c.cpu.i = 0x80;
        c.cpu.im = row.mode;
        // EI, HALT and three idle steps, each of which still counts as an instruction and advances
        // R.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(c.cpu.step(), 4);
        EXPECT_EQ(c.cpu.r, 5);
        EXPECT_EQ(c.cpu.instructions, 5u);

        c.cpu.irq(row.bus);
        EXPECT_EQ(c.cpu.pc, row.pc);
        EXPECT_EQ(c.cpu.cycles, 20u + row.cycles);
        EXPECT_FALSE(c.cpu.halted || c.cpu.iff1 || c.cpu.iff2);
        // SP starts at 0, so the push wraps to $FFFE, and the address saved is the one behind
        // HALT.
        EXPECT_EQ(c.cpu.sp, row.cycles ? 0xFFFE : 0);
        EXPECT_EQ(c.bus[0xFFFE], row.cycles ? 2 : 0);
    }
}

TEST(Z80, TheEiDelayIsAnOption) {
    for (const bool delayed : {false, true}) {
        Computer c({0x00, 0xFB});  // nop; ei
        c.cpu.has_ei_delay = delayed;
        // An accepted request jumps to $38 and ends the loop. Without the delay it is taken right
        // after EI, at 2; with it, two more NOPs run first, hence 4.
        while (c.cpu.pc < 0x38) {
            c.cpu.step();
            c.cpu.irq(0xFF);
        }
        EXPECT_EQ(c.stacked(), delayed ? 4 : 2);
    }
}

TEST(Z80, NmiKeepsTheEnableForRetn) {
    Computer c({0xFB, 0x76});             // ei; halt
    c.bus.load(0x66, Bytes{0xED, 0x45});  // retn
    c.cpu.step();
    c.cpu.step();
    c.cpu.nmi();
    // Refused, as NMI has turned IFF1 off: PC stays at $66 and the count at 4 + 4 + 11 = 19. RETN
    // then brings IFF1 back from IFF2.
    c.cpu.irq(0xFF);
    EXPECT_EQ(c.cpu.pc, 0x66);
    EXPECT_EQ(c.cpu.cycles, 19u);
    c.cpu.step();
    EXPECT_EQ(c.cpu.pc, 2);
    EXPECT_TRUE(c.cpu.iff1);
}

TEST(Z80, OnlyAnInstructionsFirstByteGoesThroughFetch) {
    Computer c({0xDD, 0xCB, 5, 0x06, 0xDD, 0x00, 0xED, 0x4C});  // rlc (ix+5); idle DD; nop; ED nop
    c.cpu.ix = 0x1000;
    std::vector<int> fetched;
    auto watch = [&](u16 address) {
        fetched.push_back(address);
        return c.bus[address];
    };
    c.cpu.fetch = [&watch](u16 address) { return watch(address); };
    for (const int cycles : {23, 4, 4, 8}) EXPECT_EQ(c.cpu.step(), cycles);
    EXPECT_THAT(fetched, testing::ElementsAre(0, 4, 5, 6));
    // The idle DD adds 2, counting the opcode behind it as well: 2 + 2 + 1 + 2.
    EXPECT_EQ(c.cpu.r, 7);
}

TEST(Z80, FlagsThatDifferFromTheChip) {
    constexpr struct {
        const char* name;
        u8 code[2];
        int b, f;
    } kCases[] = {
        {"SCF copies A", {0x37}, 0, 0xC5 | 0x20},
        {"CCF copies A", {0x3F}, 0, 0xD4 | 0x20},
        {"BIT 0,(HL) copies the byte", {0xCB, 0x46}, 0, 0x55 | 0x08},
        {"LDI copies nothing", {0xED, 0xA0}, 0, 0xC5},
        {"CPI copies the difference", {0xED, 0xA1}, 0, 0x17 | 0x08},
        {"INI with more to do", {0xED, 0xA2}, 2, 0x02},
        {"OUTD at its end", {0xED, 0xAB}, 1, 0x42},
    };
    for (const auto& row : kCases) {
        Computer c({row.code[0], row.code[1]});
        // F starts with all bits set, so a flag the instruction clears shows up. A = $20 sets bit
        // 5 but not bit 3, which tells a copy of A from a copy of the byte $08.
        c.cpu.set_af(0x20FF);
        c.cpu.bc = row.b << 8;
        c.cpu.hl = 0x4000;
        c.bus[0x4000] = 0x08;
        c.cpu.step();
        EXPECT_EQ(c.cpu.f, row.f) << row.name;
    }
}

TEST(Z80, UndefinedEdOpcodesAndTheMirrorsOfNegAndRetnDoNothing) {
    for (const u8 opcode : {0x00, 0x3F, 0x4C, 0x54, 0x55, 0x5C, 0x5D, 0x64, 0x65, 0x6C, 0x6D,
                            0x74, 0x75, 0x7C, 0x7D, 0x80, 0x9B, 0xA4, 0xBC, 0xC0, 0xE0, 0xFF}) {
        Computer c({0xED, opcode});
        c.cpu.set_af(0x1234);
        EXPECT_EQ(c.cpu.step(), 8) << +opcode;
        // NEG would change A from $12, and RETN would move SP and PC.
        EXPECT_THAT((std::array{c.cpu.af(), c.cpu.hl, c.cpu.sp, c.cpu.pc}),
                    testing::ElementsAre(0x1234, 0, 0, 2))
            << +opcode;
    }
}

TEST(Z80, RunsUnboundAndResetsToZero) {
    Z80 cpu;
    EXPECT_EQ(cpu.step(), 11);  // an empty bus reads RST 38h
    EXPECT_EQ(cpu.pc, 0x38);
    cpu.ei_delay = 2;
    cpu.reset();
    EXPECT_EQ(cpu.pc + cpu.sp + cpu.r + cpu.cycles + cpu.instructions, 0u);
    // Reset clears the counters and registers above but leaves this setting alone.
    EXPECT_EQ(cpu.ei_delay, 2);
}

}  // namespace
