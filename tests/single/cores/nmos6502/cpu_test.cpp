/*
 * Checks the NMOS 6502 core one step at a time through run(), which places code in a flat memory,
 * points the core at it and returns the cycles of the step. Table tests cover the timing of all
 * 256 opcodes, the address that each mode reaches and the results of the operations; decimal
 * arithmetic is compared with ordinary integers for all two-digit operands. The remaining tests
 * chain several steps on one core and follow what passes between them: the stack, the flags, the
 * interrupt vector and the jammed state.
 */
#include "single/cores/nmos6502/cpu.h"

#include <gmock/gmock.h>

#include <map>

#include "tests/support/flat_bus.h"

namespace {

constexpr u8 C = 0x01, Z = 0x02, I = 0x04, D = 0x08, B = 0x10, U = 0x20, V = 0x40, N = 0x80;
constexpr u16 kOrigin = 0x0400;

struct Nmos6502 : testing::Test {
    test::FlatBus<16> bus;
    cpu6502::Cpu cpu;

    Nmos6502() { bus.attach(cpu); }

    // Sets just the code and the program counter. Registers, flags, stack pointer and a jam carry
    // over from the step before, which the tests that chain instructions rely on.
    int run(const Bytes& code, u16 address = kOrigin) {
        bus.load(address, code);
        cpu.pc = address;
        return cpu.step();
    }
};

// The data sheet's opcode map: cycles, with '+' where a page crossing costs one more and '.' for
// the opcodes that it leaves empty.
constexpr std::string_view kCycles[] = {
    "7 6 . . . 3 5 . 3 2 2 . . 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $00
    "6 6 . . 3 3 5 . 4 2 2 . 4 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $20
    "6 6 . . . 3 5 . 3 2 2 . 3 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $40
    "6 6 . . . 3 5 . 4 2 2 . 5 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $60
    ". 6 . . 3 3 3 . 2 . 2 . 4 4 4 . ", "2 6 . . 4 4 4 . 2 5 2 . . 5 . . ",  // $80
    "2 6 2 . 3 3 3 . 2 2 2 . 4 4 4 . ", "2 5+. . 4 4 4 . 2 4+2 . 4+4+4+. ",  // $A0
    "2 6 . . 3 3 5 . 2 2 2 . 4 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $C0
    "2 6 . . 3 3 5 . 2 2 2 . 4 4 6 . ", "2 5+. . . 4 6 . 2 4+. . . 4+7 . ",  // $E0
};

TEST_F(Nmos6502, EveryOpcodeTakesItsCyclesOrJams) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        // Each string holds the sixteen opcodes of one high digit, two characters apiece: 0xBD is
        // at offset 26 of string 11 and reads 4+, so 4 cycles or 5.
        const std::string_view entry = kCycles[opcode / 16].substr(opcode % 16 * 2, 2);
        const bool jams = entry[0] == '.';
        for (const bool crossing : {false, true}) {
            // Ends a jam left by the opcode before. It adds cycles of its own, so the counter is
            // read after it.
            cpu.reset();
            cpu.x = cpu.y = crossing ? 0xFF : 0;
            // Branches with bit 5 set in the opcode wait for a set flag, the others for a clear
            // one, so the flags are chosen against each. A taken branch would cost more than the
            // table says.
            cpu.p = opcode & 0x20 ? U : U | N | V | C | Z;  // no branch is taken
            // Restored each time, as opcodes such as INC $10 change it. It is the low byte of the
            // pointer for ($10),y, and 0x10 + 0xFF carries into the next page, as 0x2010 + 0xFF
            // does for the absolute modes.
            bus[0x10] = 0x10;
            const u64 before = cpu.cycles;
            const int expected = jams ? 2 : entry[0] - '0' + (crossing && entry[1] == '+');
            EXPECT_EQ(run({u8(opcode), 0x10, 0x20}), expected) << std::hex << opcode;
            EXPECT_EQ(cpu.cycles - before, u64(expected)) << std::hex << opcode;
            EXPECT_EQ(cpu.jammed, jams) << std::hex << opcode;
        }
    }
}

TEST_F(Nmos6502, ModesReachTheirAddressOnceAndWrap) {
    // Chosen so that sums overflow: $80 + 0x90 = 0x110 wraps to 0x10 within the zero page, and
    // $FFF0 + 0x90 wraps to 0x0080. $6F + 0x90 = 0xFF puts the pointer's low byte at $FF and its
    // high byte at $00, which makes 0x30F0.
    constexpr u8 kX = 0x90, kY = 0x21;
    const struct {
        std::vector<u8> reads, writes, modifies;
        Bytes operand;
        u16 address;
    } modes[] = {
        {{0x05, 0x25, 0x45, 0x65, 0xA5, 0xC5, 0xE5, 0xA6, 0xA4, 0x24, 0xC4, 0xE4},
         {0x85, 0x86, 0x84},
         {0x06, 0x26, 0x46, 0x66, 0xC6, 0xE6},
         {0x80},
         0x0080},                                                                // $80
        {{0x15, 0xB5, 0xF5, 0xB4}, {0x95, 0x94}, {0x16, 0xF6}, {0x80}, 0x0010},  // $80,x
        {{0xB6}, {0x96}, {}, {0xF0}, 0x0011},                                    // $F0,y
        {{0x0D, 0xAD, 0xAE, 0xAC, 0x2C, 0xCC, 0xEC},
         {0x8D, 0x8E, 0x8C},
         {0x2E, 0xCE},
         {0x34, 0x12},
         0x1234},                                                          // $1234
        {{0x3D, 0xBD, 0xBC}, {0x9D}, {0x5E, 0xDE}, {0xF0, 0xFF}, 0x0080},  // $FFF0,x
        {{0x59, 0xB9, 0xBE}, {0x99}, {}, {0xF0, 0x12}, 0x1311},            // $12F0,y
        {{0x61, 0xA1}, {0x81}, {}, {0x6F}, 0x30F0},                        // ($6F,x)
        {{0xD1, 0xB1}, {0x91}, {}, {0xFF}, 0x3111},                        // ($FF),y
    };
    bus[0xFF] = 0xF0;
    bus[0x00] = 0x30;
    // The accesses to anything but the code and that pointer; a write is negative.
    static std::vector<int> accesses;
    cpu.read = [this](u16 address) {
        if (address >> 8 != kOrigin >> 8 && address != 0xFF && address != 0)
            accesses.push_back(address);
        return bus[address];
    };
    // Writes are recorded and then dropped, so the code and the pointer stay as they were set for
    // the next opcode.
    cpu.write = [](u16 address, u8) { accesses.push_back(-address); };

    for (const auto& mode : modes) {
        const auto check = [&](const std::vector<u8>& opcodes, const std::vector<int>& expected) {
            for (const u8 opcode : opcodes) {
                accesses.clear();
                // Set again for each opcode, since loads such as LDX replace an index that later
                // ones need.
                cpu.x = kX;
                cpu.y = kY;
                bus.load(kOrigin + 1, mode.operand);
                run({opcode});
                EXPECT_EQ(accesses, expected) << std::hex << +opcode;
                EXPECT_EQ(cpu.pc, kOrigin + 1 + mode.operand.size()) << std::hex << +opcode;
            }
        };
        check(mode.reads, {mode.address});
        check(mode.writes, {-mode.address});
        // One read, then one write. The lists must match exactly, so an extra access outside the
        // filtered addresses fails too.
        check(mode.modifies, {mode.address, -mode.address});
    }
}

TEST_F(Nmos6502, OperationsSetTheirRegistersAndFlags) {
    struct State {
        u8 a = 0, x = 0, y = 0, sp = 0, p = 0, m = 0;  // m is the byte at $10

        // The unary plus turns bytes into ints, which print as numbers instead of characters. U is
        // added because the core keeps it set, so the rows need not name it.
        auto tie() const { return std::tuple(+a, +x, +y, +sp, p | U, +m); }
    };
    // In the decimal rows N and Z follow the corrected result, so 99+01 gives 00 with Z. V is
    // judged once the low digit is corrected: 79+00+1 reaches 0x80 and sets it, though the binary
    // sum is 0x7A. In 0F+0F+1 the low digits add up to 31 but carry just one into the high digit,
    // which gives 0x15.
    const struct {
        const char* name;
        Bytes code;
        State before, after;
    } cases[] = {
        {"ora", {0x09, 0x83}, {.a = 0x12, .p = Z}, {.a = 0x93, .p = N}},
        {"and", {0x29, 0x0F}, {.a = 0xF0, .p = N | C}, {.p = Z | C}},
        {"eor", {0x49, 0xFF}, {.a = 0x8F, .p = N}, {.a = 0x70}},
        {"lda", {0xA9, 0x00}, {.a = 1, .p = V}, {.p = V | Z}},
        {"ldx", {0xA2, 0x80}, {}, {.x = 0x80, .p = N}},
        {"ldy", {0xA0, 0x7F}, {.p = N | Z}, {.y = 0x7F}},
        {"sta", {0x85, 0x10}, {.a = 0x81, .x = 2, .y = 3}, {.a = 0x81, .x = 2, .y = 3, .m = 0x81}},
        {"stx", {0x86, 0x10}, {.a = 1, .x = 2, .y = 3}, {.a = 1, .x = 2, .y = 3, .m = 2}},
        {"sty", {0x84, 0x10}, {.a = 1, .x = 2, .y = 3}, {.a = 1, .x = 2, .y = 3, .m = 3}},
        {"adc overflow", {0x69, 0x4F}, {.a = 0x50, .p = C}, {.a = 0xA0, .p = N | V}},
        {"adc carry", {0x69, 0x01}, {.a = 0xFF, .p = V}, {.p = Z | C}},
        {"adc both", {0x69, 0x90}, {.a = 0xD0}, {.a = 0x60, .p = V | C}},
        {"sbc borrow", {0xE9, 0x00}, {}, {.a = 0xFF, .p = N}},
        {"sbc overflow", {0xE9, 0x01}, {.a = 0x80, .p = C}, {.a = 0x7F, .p = V | C}},
        {"09+01", {0x69, 0x01}, {.a = 0x09, .p = D}, {.a = 0x10, .p = D}},
        {"99+01", {0x69, 0x01}, {.a = 0x99, .p = D}, {.p = D | Z | C}},
        {"58+46+1", {0x69, 0x46}, {.a = 0x58, .p = D | C}, {.a = 0x05, .p = D | V | C}},
        {"79+00+1", {0x69, 0x00}, {.a = 0x79, .p = D | C}, {.a = 0x80, .p = D | N | V}},
        {"0F+0F+1", {0x69, 0x0F}, {.a = 0x0F, .p = D | C}, {.a = 0x15, .p = D}},
        {"10-01", {0xE9, 0x01}, {.a = 0x10, .p = D | C}, {.a = 0x09, .p = D | C}},
        {"00-01", {0xE9, 0x01}, {.p = D | C}, {.a = 0x99, .p = D | N}},
        {"00-21", {0xE9, 0x21}, {.p = D | C}, {.a = 0x79, .p = D}},
        {"80-00-1", {0xE9, 0x00}, {.a = 0x80, .p = D}, {.a = 0x79, .p = D | V | C}},
        {"cmp equal", {0xC9, 0x40}, {.a = 0x40, .p = V}, {.a = 0x40, .p = V | Z | C}},
        {"cpx below", {0xE0, 0xFF}, {.x = 0x01, .p = C}, {.x = 0x01}},
        {"cpy above", {0xC0, 0x01}, {.y = 0xFF}, {.y = 0xFF, .p = N | C}},
        {"bit", {0x24, 0x10}, {.a = 0x3F, .m = 0xC0}, {.a = 0x3F, .p = N | V | Z, .m = 0xC0}},
        {"bit", {0x24, 0x10}, {.a = 0x81, .p = N | V | Z, .m = 1}, {.a = 0x81, .m = 1}},
        {"asl a", {0x0A}, {.a = 0x41, .p = C}, {.a = 0x82, .p = N}},
        {"rol a", {0x2A}, {.a = 0x80, .p = C}, {.a = 0x01, .p = C}},
        {"lsr a", {0x4A}, {.a = 0x01, .p = N | C}, {.p = Z | C}},
        {"ror a", {0x6A}, {.a = 0x02, .p = C}, {.a = 0x81, .p = N}},
        {"asl", {0x06, 0x10}, {.m = 0x80}, {.p = Z | C}},
        {"ror", {0x66, 0x10}, {.m = 0x03}, {.p = C, .m = 0x01}},
        {"dec", {0xC6, 0x10}, {.p = C}, {.p = N | C, .m = 0xFF}},
        {"inc", {0xE6, 0x10}, {.m = 0xFF}, {.p = Z}},
        {"inx", {0xE8}, {.x = 0x7F}, {.x = 0x80, .p = N}},
        {"iny", {0xC8}, {.y = 0xFF}, {.p = Z}},
        {"dex", {0xCA}, {.x = 0x01}, {.p = Z}},
        {"dey", {0x88}, {}, {.y = 0xFF, .p = N}},
        {"tax", {0xAA}, {.a = 0x80}, {.a = 0x80, .x = 0x80, .p = N}},
        {"tay", {0xA8}, {.y = 1}, {.p = Z}},
        {"txa", {0x8A}, {.x = 2, .p = Z}, {.a = 2, .x = 2}},
        {"tya", {0x98}, {.y = 0x83}, {.a = 0x83, .y = 0x83, .p = N}},
        {"tsx", {0xBA}, {.sp = 0xF0}, {.x = 0xF0, .sp = 0xF0, .p = N}},
        {"txs", {0x9A}, {.x = 0x80}, {.x = 0x80, .sp = 0x80}},
        {"clc", {0x18}, {.p = C | Z}, {.p = Z}},
        {"cli", {0x58}, {.p = I | Z}, {.p = Z}},
        {"clv", {0xB8}, {.p = V | Z}, {.p = Z}},
        {"cld", {0xD8}, {.p = D | Z}, {.p = Z}},
        {"sec", {0x38}, {}, {.p = C}},
        {"sei", {0x78}, {}, {.p = I}},
        {"sed", {0xF8}, {}, {.p = D}},
    };
    for (const auto& [name, code, before, after] : cases) {
        std::tie(cpu.a, cpu.x, cpu.y, cpu.sp, cpu.p, bus[0x10]) = before.tie();
        run(code);
        EXPECT_EQ(std::tuple(+cpu.a, +cpu.x, +cpu.y, +cpu.sp, +cpu.p, +bus[0x10]), after.tie())
            << name;
        EXPECT_EQ(cpu.pc, kOrigin + code.size()) << name;
    }
}

TEST_F(Nmos6502, DecimalModeCountsInDecimal) {
    const auto bcd = [](int n) { return u8(n / 10 << 4 | n % 10); };
    // n runs through all pairs of two-digit operands with both carries. Adding 100 makes the
    // hundreds digit of the difference the expected C, 1 when nothing was borrowed: 5 - 21 with C
    // clear is 100 + 5 - 21 - 1 = 83, so A is 0x83 and C stays clear.
    for (int n = 0; n < 100 * 100 * 2; ++n) {
        const int left = n % 100, right = n / 100 % 100, carry = n / 10000;
        const int sum = left + right + carry, difference = 100 + left - right - !carry;
        for (const auto& [opcode, result] : {std::pair<u8, int>{0x69, sum}, {0xE9, difference}}) {
            cpu.a = bcd(left);
            cpu.p = U | D | carry;
            run({opcode, bcd(right)});
            ASSERT_EQ(cpu.a, bcd(result % 100)) << n;
            ASSERT_EQ(cpu.p & C, result / 100) << n;
        }
    }
}

TEST_F(Nmos6502, BranchesTestTheirFlagAndPayForThePage) {
    const std::map<u8, u8> flags = {{0x10, N}, {0x50, V}, {0x90, C}, {0xD0, Z}};
    for (const auto& [if_clear, flag] : flags) {
        const u8 if_set = if_clear + 0x20;
        // Once with no flag but this one beside U, and once with all bits but this one, so a
        // branch that tests a different flag is caught.
        for (const u8 p : {u8(U | flag), u8(~flag)}) {
            cpu.p = p;
            const auto [taken, passed] =
                p & flag ? std::pair(if_set, if_clear) : std::pair(if_clear, if_set);
            EXPECT_EQ(run({passed, 0x10}, 0x04FD), 2);
            EXPECT_EQ(cpu.pc, 0x04FF);
            // The next instruction is at 0x0500, so +0x10 stays on its page, while the -3 below
            // goes back to 0x04FD and costs one cycle more.
            EXPECT_EQ(run({taken, 0x10}, 0x04FE), 3);  // the page is that of the next instruction
            EXPECT_EQ(cpu.pc, 0x0510);
            EXPECT_EQ(run({taken, 0xFD}, 0x04FE), 4);
            EXPECT_EQ(cpu.pc, 0x04FD);
        }
    }
}

TEST_F(Nmos6502, JumpsAndTheStackWrapWithinTheirPages) {
    // The high byte comes from 0x0200, not 0x0300, because the pointer's low byte wraps without a
    // carry.
    bus[0x02FF] = 0x34;
    bus[0x0200] = 0x12;
    run({0x6C, 0xFF, 0x02});  // jmp ($02FF)
    EXPECT_EQ(cpu.pc, 0x1234);

    // The first push goes to 0x100 and the second wraps to 0x1FF. JSR stacks the address of its
    // own last byte, 0x0402, and RTS adds one to it.
    cpu.sp = 0;
    run({0x20, 0x00, 0x30});  // jsr $3000
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sp, bus[0x100], bus[0x1FF]),
              std::tuple(0x3000, 0xFE, 0x04, 0x02));
    run({0x60}, 0x3000);  // rts
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sp), std::tuple(kOrigin + 3, 0));
}

TEST_F(Nmos6502, BreakFlagLivesOnlyOnTheStack) {
    cpu.p = U | C;
    run({0x08});  // php
    run({0x68});  // pla
    EXPECT_EQ(cpu.a, U | B | C);
    // All bits but U are set, so PLP has to force U on and drop B.
    cpu.a = u8(~U);
    run({0x48});  // pha
    run({0x28});  // plp
    EXPECT_EQ(cpu.p, u8(~B));

    bus.load(0xFFFE, Bytes{0x00, 0x80});
    cpu.p = U | D;
    // Three pushes from an sp of 0xFD put the flags at 0x1FB. The stacked address is two past the
    // opcode, where RTI resumes.
    run({0x00});  // brk
    EXPECT_EQ(std::tuple(cpu.pc, cpu.p, bus[0x1FB]), std::tuple(0x8000, U | D | I, U | D | B));
    run({0x40}, 0x8000);  // rti
    EXPECT_EQ(std::tuple(cpu.pc, cpu.p), std::tuple(kOrigin + 2, U | D));

    cpu.cycles = 0;
    cpu.irq();
    cpu.irq();  // masked by the first
    // Three bytes and seven cycles prove a single entry. The flags are stacked without B, which
    // tells an interrupt from a BRK through the same vector.
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sp, bus[0x1FB], cpu.cycles),
              std::tuple(0x8000, 0xFA, U | D, 7));
}

TEST_F(Nmos6502, OnlyAResetEndsAJam) {
    bus.load(0xFFFC, Bytes{0x00, 0xC0});
    cpu.a = cpu.sp = 0x55;
    cpu.p = U;
    run({0x02});
    cpu.irq();
    // A jammed step returns 1 but leaves the counter at the 2 cycles of the jamming opcode; reset
    // then adds 7, which makes 9.
    EXPECT_EQ(cpu.step(), 1);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.cycles), std::tuple(kOrigin + 1, 2));
    cpu.reset();
    EXPECT_EQ(std::tuple(cpu.jammed, cpu.pc, cpu.a, cpu.sp, cpu.p, cpu.cycles),
              std::tuple(false, 0xC000, 0x55, 0xFD, U | I, 9));
}

}  // namespace
