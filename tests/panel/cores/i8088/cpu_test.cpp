// What the recorded vectors do not reach, and where the core differs from them on purpose.
#include "panel/cores/i8088/cpu.h"

#include <gmock/gmock.h>

#include "base/bits.h"
#include "tests/support/flat_bus.h"

namespace {

using namespace i8088;
using testing::ElementsAre;
using testing::Pair;

// As segments these start 64K regions that do not overlap: `kCode` covers 0x10000 to 0x1FFFF, and
// `kData` begins right behind it.
constexpr u16 kCode = 0x1000, kData = 0x2000, kStack = 0x3000, kHandlers = 0x4000;

class Cpu8088Test : public testing::Test {
protected:
    test::FlatBus<20> bus;
    Cpu8088 cpu;

    Cpu8088Test() {
        bus.attach(cpu);
        // Each vector leads to the offset of its own number.
        for (u8 vector = 0; vector < 16; ++vector) {
            // An entry holds the offset and then the segment, low bytes first. Vector 9 thus leads
            // to 0x4000:0x0009, which is how `in_handler` tells the vectors apart by IP alone.
            bus.load(4 * vector, Bytes{vector, 0, 0, base::high_byte(kHandlers)});
        }
    }

    void start(const Bytes& code) {
        cpu.reset();
        // The order is ES, CS, SS, DS. Data and extra segment coincide, so string instructions
        // read and write the same region unless a prefix says otherwise.
        cpu.segs = {kData, kCode, kStack, kData};
        cpu.regs[sp] = 0x100;
        cpu.ip = 0;
        bus.load(linear(kCode, 0), code);
    }

    u16 word(u16 segment, u16 offset) {
        return base::load_le<u16>(bus.memory, linear(segment, offset));
    }
    bool in_handler(int vector) { return cpu.segs[cs] == kHandlers && cpu.ip == vector; }
};

TEST_F(Cpu8088Test, LengthsAndCharges) {
    const struct {
        const char* name;
        Bytes code;
        // Opcodes without an instruction behind them must still consume the right bytes: $C1 takes
        // ModR/M, a displacement and an immediate, 4 in all, while $0F takes just itself. The run
        // of 40 prefixes ends after 15, so a step cannot go on for ever.
        int length, cycles;
    } cases[] = {
        {"add ax,[bx]", {0x03, 0x07}, 2, 8},
        {"add al,1", {0x04, 0x01}, 2, 4},
        {"cmp al,1 by opcode $82", {0x82, 0xF8, 0x01}, 3, 8},
        {"test ax,ax", {0x85, 0xC0}, 2, 4},
        {"lock es: nop", {0xF0, 0x26, 0x90}, 3, 4},
        {"$0F", {0x0F, 0x01}, 1, 4},
        {"$66", {0x66, 0x01}, 1, 4},
        {"$C8", {0xC8, 0x01}, 1, 4},
        {"$C1", {0xC1, 0x66, 0x08, 0x04}, 4, 4},
        {"esc", {0xDD, 0x3E, 0x00, 0x20}, 4, 4},
        {"$FF /7", {0xFF, 0x7F, 0x02}, 3, 4},
        {"nothing but prefixes", Bytes(40, 0x2E), 15, 4},
    };
    for (const auto& c : cases) {
        start(c.code);
        EXPECT_EQ(cpu.step(), c.cycles) << c.name;
        EXPECT_EQ(cpu.cycles, u64(c.cycles)) << c.name;
        EXPECT_EQ(cpu.ip, c.length) << c.name;
        // An unchanged stack pointer shows that no interrupt was raised.
        EXPECT_EQ(cpu.regs[sp], 0x100) << c.name;
    }
}

TEST_F(Cpu8088Test, AccumulatorCorners) {
    const struct {
        const char* name;
        Bytes code;
        // For AAA, 0x00FB + 0x0106 = 0x0201, so the carry out of AL raises AH a second time. In
        // the AAS row SUB leaves 0x0503 with a borrow from the low digit; taking 0x0106 gives
        // 0x03FD, and masking AL gives 0x030D. DAS turns 0x9A into 0x94, which no longer exceeds
        // 0x99, so 0x60 is not taken.
        u16 before, after;
    } cases[] = {
        {"aaa carries into AH", {0x37}, 0x00FB, 0x0201},
        {"aas borrows from AH twice", {0x2C, 0x0F, 0x3F}, 0x0512, 0x030D},
        {"das judges AL after its first step", {0x2F}, 0x009A, 0x0094},
        {"rep idiv bl", {0xB3, 0x02, 0xF2, 0xF6, 0xFB}, 7, 0x0103},
        {"aam 0", {0xD4, 0x00}, 57, 0x0507},
        {"aad 0", {0xD5, 0x00}, 0x0507, 57},
    };
    for (const auto& c : cases) {
        start(c.code);
        cpu.regs[ax] = c.before;
        while (cpu.ip < c.code.size()) cpu.step();
        EXPECT_EQ(cpu.regs[ax], c.after) << c.name;
    }
}

TEST_F(Cpu8088Test, LogicAndEmptyShiftsSetFlagsTheirOwnWay) {
    const struct {
        const char* name;
        Bytes code;
        // These are flags, not AX. Shifting by a zero count still derives sign, zero and parity
        // from the result but keeps the carry, whereas a rotate by zero leaves all flags alone.
        u16 before, after;
    } cases[] = {
        {"and ax,ax", {0x21, 0xC0}, carry | overflow, zero | parity | auxiliary},
        {"or ax,ax", {0x09, 0xC0}, carry | auxiliary, zero | parity},
        {"mul al", {0xF6, 0xE0}, sign | carry, zero | parity},
        {"imul al", {0xF6, 0xE8}, sign | carry, sign},
        {"shl ax,cl", {0xD3, 0xE0}, sign | carry, zero | parity | carry},
        {"rol ax,cl", {0xD3, 0xC0}, sign | carry, sign | carry},
    };
    for (const auto& c : cases) {
        start(c.code);  // with AX and CX zero
        cpu.flags |= c.before;
        cpu.step();
        EXPECT_EQ(cpu.flags, kFixedFlags | c.after) << c.name;
    }
}

TEST_F(Cpu8088Test, DecimalArithmeticIsRightForAllDigits) {
    const auto bcd = [](int n) { return static_cast<u8>(n / 10 * 16 + n % 10); };
    for (int a = 0; a < 100; ++a) {
        for (int b = 0; b < 100; ++b) {
            // mov al,a; add al,b; daa; mov al,a; sub al,b; das
            start({0xB0, bcd(a), 0x04, bcd(b), 0x27, 0xB0, bcd(a), 0x2C, bcd(b), 0x2F});
            for (const int expected : {a + b, a - b}) {
                // Each half is a move, an addition or subtraction, and its adjustment.
                for (int n = 0; n < 3; ++n) cpu.step();
                // Results wrap at 100: 7 - 9 is expected as 98 with the carry set. Comparing all
                // of AX also proves that AH stays 0.
                ASSERT_EQ(cpu.regs[ax], bcd((expected + 100) % 100)) << a << ", " << b;
                // The masked flag can be compared with a bool because carry is bit 0.
                ASSERT_EQ(cpu.flags & carry, expected < 0 || expected > 99) << a << ", " << b;
            }
        }
    }
}

TEST_F(Cpu8088Test, SignedDivisionAtItsLimits) {
    start({0xF7, 0xFB});  // idiv bx
    // DX:AX is -2^31, and dividing it by -1 gives 2^31, which fits neither the 16-bit quotient nor
    // a 32-bit int.
    cpu.regs[dx] = 0x8000;
    cpu.regs[bx] = 0xFFFF;
    EXPECT_EQ(cpu.step(), 4);
    EXPECT_TRUE(in_handler(0));
    // The step reports 4 cycles, but the counter also holds the 51 for entering the handler.
    EXPECT_EQ(cpu.cycles, 55u);
    // The stacked IP lies behind the two-byte IDIV, not at it.
    EXPECT_EQ(word(kStack, cpu.regs[sp]), 2);
    EXPECT_EQ(cpu.regs[dx], 0x8000);

    start({0xF6, 0xFB});  // idiv bl
    cpu.regs[ax] = 0xFF00;
    cpu.regs[bx] = 2;
    cpu.step();
    EXPECT_EQ(cpu.regs[ax], 0x0080);
}

TEST_F(Cpu8088Test, ARequestWaitsForStiAndEndsAHalt) {
    start({0x90, 0xFB, 0x90});  // nop; sti; nop
    cpu.interrupt_pending = true;
    cpu.interrupt_vector = 9;
    cpu.step();
    cpu.step();
    // The request is taken before the second NOP, as the stacked offset 2 shows.
    EXPECT_EQ(cpu.step(), 51);
    EXPECT_TRUE(in_handler(9));
    EXPECT_EQ(word(kStack, cpu.regs[sp]), 2);
    EXPECT_FALSE(cpu.flags & interrupt_enable);

    start({0xFB, 0xF4});  // sti; hlt
    // STI, HLT and three idle steps cost 4 cycles each, but idling adds no instruction.
    for (int n = 0; n < 5; ++n) cpu.step();
    EXPECT_EQ(cpu.instructions, 2u);
    EXPECT_EQ(cpu.cycles, 20u);
    cpu.interrupt_pending = true;
    cpu.step();
    EXPECT_TRUE(in_handler(9));
    EXPECT_FALSE(cpu.halted);
}

TEST_F(Cpu8088Test, RepeatedMovesRunInOneStep) {
    // rep movsb; mov cl,2; std; cs: rep movsw
    start({0xF3, 0xA4, 0xB1, 0x02, 0xFD, 0x2E, 0xF3, 0xA5});
    // CX is 0 at first, so MOVSB moves nothing and leaves SI at 2. The later MOVSW then copies
    // this code's own words downwards, from offset 2 to 0x12 and from 0 to 0x10, through the CS
    // prefix on its source.
    cpu.regs[si] = 2;
    cpu.regs[di] = 0x12;
    for (int n = 0; n < 4; ++n) EXPECT_EQ(cpu.step(), 4);
    EXPECT_EQ(word(kData, 0x10), 0xA4F3);
    EXPECT_EQ(word(kData, 0x12), 0x02B1);
    EXPECT_EQ(cpu.regs[si], 0xFFFE);
    EXPECT_EQ(cpu.regs[di], 0x0E);
    EXPECT_EQ(cpu.regs[cx], 0);
}

TEST_F(Cpu8088Test, AWordAtTheEndOfASegmentWrapsOnlyOutsideModRm) {
    start({0x8B, 0x1C, 0xAD});  // mov bx,[si]; lodsw
    cpu.regs[si] = 0xFFFF;
    bus[linear(kData, 0)] = 0x33;
    // The second byte falls at 0x30000, just past the segment. The ModR/M load reads it there,
    // while LODSW wraps to offset 0 and gets 0x33.
    bus.load(linear(kData, 0xFFFF), Bytes{0x11, 0x22});
    cpu.step();
    cpu.step();
    EXPECT_EQ(cpu.regs[bx], 0x2211);
    EXPECT_EQ(cpu.regs[ax], 0x3311);
}

TEST_F(Cpu8088Test, PushSpStoresTheOldValue) {
    start({0x54});
    cpu.step();
    EXPECT_EQ(word(kStack, 0xFE), 0x100);
}

TEST_F(Cpu8088Test, AWordPortIsTwoBytePorts) {
    std::vector<std::pair<u16, u8>> written;
    cpu.in = [](u16 port) { return base::low_byte(port); };
    cpu.out = [&written](u16 port, u8 value) { written.emplace_back(port, value); };
    start({0xE5, 0x40, 0xEF});  // in ax,$40; out dx,ax
    cpu.regs[dx] = 0x3D4;
    cpu.step();
    cpu.step();
    EXPECT_THAT(written, ElementsAre(Pair(0x3D4, 0x40), Pair(0x3D5, 0x41)));
}

}  // namespace
