/*
 * Runs short machine-code fragments on the 65C816 core and checks registers, flags, memory, stack
 * and program counter. The board supplies a sparse 24-bit memory and a known starting state, and
 * tables of cases then cover addressing, arithmetic, jumps and pushes one instruction at a time.
 * Longer programs check that returns undo calls and that emulation mode holds its limits. A last
 * run feeds the core pseudo-random bytes and checks only the rules that must hold after any step.
 */
#include "panel/cores/wdc65816/cpu.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace {

using namespace wdc65816;

// M and X make their registers 8 bits wide when set, so a status of 0 means 16-bit A, X and Y.
constexpr u8 N = negative, V = overflow, M = short_accumulator, X = short_index, D = decimal,
             I = irq_disable, Z = zero, C = carry;
constexpr u32 kStart = 0x058000;

/// In native mode with wide registers, at `kStart`.
struct Board : Pinned {
    // Addresses never written read as zero, because `operator[]` creates the cell.
    std::map<u32, u8> memory;
    Cpu65c816 cpu;

    explicit Board(const Bytes& code) {
        // Both callbacks capture `this`, so the board must stay at the address where it was built.
        cpu.read = [this](u32 address) { return memory[address]; };
        cpu.write = [this](u32 address, u8 value) { memory[address] = value; };
        put(kStart, code);
        cpu.pbr = 0x05;
        cpu.pc = 0x8000;
        // Tests that need other flags set them after construction, as this clears them. S and D
        // are left as the core starts them, and the stack checks count on S being $01FF.
        cpu.e = false;
        cpu.p = 0;
    }

    void put(u32 address, const Bytes& bytes) {
        // The mask wraps a run of bytes from $FFFFFF to $000000, as `word` does when it reads one
        // back.
        for (const u8 byte : bytes) memory[address++ & 0xFFFFFF] = byte;
    }
    u32 word(u32 address) { return memory[address] | memory[(address + 1) & 0xFFFFFF] << 8; }
    u32 pc() const { return cpu.pbr << 16 | cpu.pc; }
    void run(int steps) {
        while (steps-- > 0) cpu.step();
    }
    /// From the top of the stack to $01FF.
    Bytes stack() {
        Bytes bytes;
        // S points at the next free byte, so the last byte pushed is at S + 1. With S at $01FF the
        // loop does not run and the result is empty.
        for (u32 address = cpu.s + 1; address <= 0x1FF; ++address) bytes.push_back(memory[address]);
        return bytes;
    }
};

// Kept in ascending order, because the halt test collects opcodes from 0 to 255 and compares the
// lists element by element. The operand test also uses it to skip combinations the core lacks.
const Bytes kMissing = {
    0x01, 0x03, 0x07, 0x0C, 0x0F, 0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x19, 0x1C, 0x1D,
    0x1E, 0x1F, 0x21, 0x23, 0x27, 0x2F, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x39,
    0x3C, 0x3D, 0x3E, 0x3F, 0x41, 0x43, 0x44, 0x47, 0x4F, 0x51, 0x52, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x59, 0x5D, 0x5E, 0x5F, 0x63, 0x67, 0x73, 0x76, 0x77, 0x7E, 0x7F, 0x82,
    0xC3, 0xC7, 0xCF, 0xD2, 0xD3, 0xD7, 0xDF, 0xE3, 0xE7, 0xEB, 0xF3, 0xF7, 0xFC, 0xFF,
};

TEST(Cpu65c816, HaltsOnStpAndOnTheMissingOpcodes) {
    Bytes missing;
    for (int opcode = 0; opcode < 256; ++opcode) {
        Board board({static_cast<u8>(opcode)});
        // The step count is 3 for all 256 opcodes, those that halt included. Once halted, a step
        // returns 0 and leaves PC just behind the opcode.
        EXPECT_EQ(board.cpu.step(), 3);
        if (board.cpu.unimplemented) missing.push_back(opcode);
        ASSERT_EQ(board.cpu.halted, board.cpu.unimplemented || opcode == 0xDB) << opcode;
        if (!board.cpu.halted) continue;
        EXPECT_EQ(board.cpu.step(), 0);
        EXPECT_EQ(board.pc(), kStart + 1);
    }
    EXPECT_EQ(missing, kMissing);
}

// The accumulator's eight operations share their columns of the opcode map.
TEST(Cpu65c816, EveryAccumulatorOperationFindsItsOperand) {
    // The addresses follow from the registers set below: X = 4, Y = $100, D = $FFF0, DBR = $12 and
    // S = $01FF. Direct page wraps within bank 0, so $FFF0 + $30 gives $000020. Absolute indexing
    // carries into the next bank, so $12FFFF + 4 gives $130003. `(dp),Y` reads $FFC0 at $0010, and
    // $12FFC0 + $100 gives $1300C0.
    const struct {
        const char* name;
        u8 column;
        Bytes operand;
        u32 address;
    } modes[] = {
        {"#", 0x09, {0, 0}, kStart + 1},
        {"dp wraps", 0x05, {0x30}, 0x000020},
        {"dp,X", 0x15, {0x30}, 0x000024},
        {"abs", 0x0D, {0x00, 0x40}, 0x124000},
        {"abs,X carries", 0x1D, {0xFF, 0xFF}, 0x130003},
        {"abs,Y", 0x19, {0x00, 0x40}, 0x124100},
        {"long wraps", 0x0F, {0xFF, 0xFF, 0xFF}, 0xFFFFFF},
        {"long,X", 0x1F, {0x00, 0x40, 0x77}, 0x774004},
        {"(dp)", 0x12, {0x20}, 0x12FFC0},
        {"(dp,X)", 0x01, {0x1C}, 0x12FFC0},
        {"(dp),Y", 0x11, {0x20}, 0x1300C0},
        {"[dp]", 0x07, {0x20}, 0x34FFC0},
        {"[dp],Y", 0x17, {0x20}, 0x3500C0},
        {"sr,S", 0x03, {0x05}, 0x000204},
        {"(sr,S),Y", 0x13, {0x01}, 0x126100},
    };
    // Each result combines A = $0FFC with the operand $1234. Carry starts clear, which makes SBC
    // borrow one more: $0FFC - $1234 - 1 = $FDC7. `stored` is what the operand's cell holds
    // afterwards, and only STA changes it.
    constexpr struct {
        const char* name;
        u8 row;
        u16 a, stored;
        u8 p;
    } kOperations[] = {
        {"ORA", 0x00, 0x1FFC, 0x1234, 0}, {"AND", 0x20, 0x0234, 0x1234, 0},
        {"EOR", 0x40, 0x1DC8, 0x1234, 0}, {"ADC", 0x60, 0x2230, 0x1234, 0},
        {"STA", 0x80, 0x0FFC, 0x0FFC, 0}, {"LDA", 0xA0, 0x1234, 0x1234, 0},
        {"CMP", 0xC0, 0x0FFC, 0x1234, N}, {"SBC", 0xE0, 0xFDC7, 0x1234, N},
    };
    for (const auto& operation : kOperations) {
        for (const auto& mode : modes) {
            // The row picks the operation and the column the addressing mode: $E0 | $05 is $E5,
            // SBC dp.
            const u8 opcode = operation.row | mode.column;
            if (std::ranges::count(kMissing, opcode) || opcode == 0x89) continue;  // BIT #
            SCOPED_TRACE(std::string(operation.name) + " " + mode.name);
            Board board({opcode});
            board.put(kStart + 1, mode.operand);
            // The pointer at $0010 serves the `(dp)` and `[dp]` modes, which differ in whether its
            // third byte, $34, is used as the bank. The one at $0200 serves `(sr,S),Y`.
            board.put(0x000010, {0xC0, 0xFF, 0x34});
            board.put(0x000200, {0x00, 0x60});
            // Written last, because for `#` the target is the operand itself and these bytes must
            // replace its zeros. In the "long wraps" case $34 goes to $FFFFFF and $12 to $000000.
            board.put(mode.address, {0x34, 0x12});
            Cpu65c816& cpu = board.cpu;
            cpu.a = 0x0FFC, cpu.x = 4, cpu.y = 0x100, cpu.d = 0xFFF0, cpu.dbr = 0x12;
            cpu.step();
            EXPECT_EQ(cpu.a, operation.a);
            EXPECT_EQ(cpu.p, operation.p);
            EXPECT_EQ(board.word(mode.address), operation.stored);
            EXPECT_EQ(board.pc(), kStart + 1 + mode.operand.size());
        }
    }
}

// A case names only the fields it cares about; the rest are zero and are still compared, so an
// unexpected change to another register or flag fails too.
struct State {
    u16 a = 0, x = 0, y = 0;
    u8 p = 0;
    u16 cell = 0;  ///< the word at $10

    friend bool operator==(State, State) = default;
};

TEST(Cpu65c816, ResultsAndFlagsAtBothWidths) {
    // Several rows set apart rules that are easy to merge. BIT # changes Z alone, while BIT dp
    // also takes N and V from the operand: $4080 has bit 14 set, so V. TAX follows the width of X,
    // not of A. ADC of 9 + 1 gives $0A even with D set. WDM steps over its second byte, so the $DB
    // there does not halt the core.
    const struct {
        const char* name;
        Bytes code;
        State before, after;
    } cases[] = {
        {"ADC keeps B", {0x69, 0x01}, {.a = 0x127F, .p = M}, {.a = 0x1280, .p = M | N | V}},
        {"ADC is binary", {0x69, 0x01}, {.a = 9, .p = M | D}, {.a = 0x0A, .p = M | D}},
        {"ADC carries", {0x69, 0, 0}, {.a = 0xFFFF, .p = C}, {.p = Z | C}},
        {"SBC overflows", {0xE9, 1, 0}, {.a = 0x8000, .p = C}, {.a = 0x7FFF, .p = V | C}},
        {"CMP ignores B", {0xC9, 0x05}, {.a = 0x0105, .p = M}, {.a = 0x0105, .p = M | Z | C}},
        {"CPX dp", {0xE4, 0x10}, {.x = 1, .cell = 2}, {.x = 1, .p = N, .cell = 2}},
        {"CPY #", {0xC0, 0x07}, {.y = 7, .p = X}, {.y = 7, .p = X | Z | C}},
        {"BIT #", {0x89, 0x00, 0xC0}, {.a = 1}, {.a = 1, .p = Z}},
        {"BIT dp", {0x24, 0x10}, {.cell = 0x4080}, {.p = V | Z, .cell = 0x4080}},
        {"TSB", {0x04, 0x10}, {.a = 0x101, .cell = 2}, {.a = 0x101, .p = Z, .cell = 0x103}},
        {"TRB", {0x14, 0x10}, {.a = 0x101, .cell = 3}, {.a = 0x101, .cell = 2}},
        {"ASL A", {0x0A}, {.a = 0x1280, .p = M | C}, {.a = 0x1200, .p = M | Z | C}},
        {"ROL dp", {0x26, 0x10}, {.p = C, .cell = 0x4000}, {.p = N, .cell = 0x8001}},
        {"LSR abs", {0x4E, 0x10, 0}, {.p = C, .cell = 0x0100}, {.cell = 0x0080}},
        {"ROR A", {0x6A}, {.a = 1, .p = M | C}, {.a = 0x80, .p = M | N | C}},
        {"INC dp", {0xE6, 0x10}, {.p = M, .cell = 0x12FF}, {.p = M | Z, .cell = 0x1200}},
        {"DEC abs,X", {0xDE, 0x0C, 0}, {.x = 4}, {.x = 4, .p = N, .cell = 0xFFFF}},
        {"INX", {0xE8}, {.x = 0xFF, .p = X}, {.p = X | Z}},
        {"DEY", {0x88}, {}, {.y = 0xFFFF, .p = N}},
        {"LDX dp,Y", {0xB6, 0x0F}, {.y = 1, .cell = 0x180}, {.x = 0x180, .y = 1, .cell = 0x180}},
        {"LDY dp", {0xA4, 0x10}, {.p = X, .cell = 0x180}, {.y = 0x80, .p = X | N, .cell = 0x180}},
        {"STX", {0x86, 0x10}, {.x = 0x123, .p = M}, {.x = 0x123, .p = M, .cell = 0x123}},
        {"STZ", {0x64, 0x10}, {.p = M, .cell = 0x1234}, {.p = M, .cell = 0x1200}},
        {"TAX takes B", {0xAA}, {.a = 0x8001, .p = M}, {.a = 0x8001, .x = 0x8001, .p = M | N}},
        {"TYA keeps B",
         {0x98},
         {.a = 0x101, .y = 0x200, .p = M},
         {.a = 0x100, .y = 0x200, .p = M | Z}},
        {"TSC is wide", {0x3B}, {.p = M}, {.a = 0x01FF, .p = M}},
        {"TSX", {0xBA}, {.p = X}, {.x = 0xFF, .p = X | N}},
        {"SEP cuts X and Y", {0xE2, X}, {.x = 0x123, .y = 0x456}, {.x = 0x23, .y = 0x56, .p = X}},
        {"REP", {0xC2, M | C}, {.p = M | X | C}, {.p = X}},
        {"WDM", {0x42, 0xDB}, {}, {}},
    };
    for (const auto& row : cases) {
        Board board(row.code);
        Cpu65c816& cpu = board.cpu;
        cpu.a = row.before.a, cpu.x = row.before.x, cpu.y = row.before.y, cpu.p = row.before.p;
        // The low byte goes to $10 and the high byte to $11. An 8-bit operation must leave $11
        // alone, so INC turns $12FF into $1200.
        board.memory[0x10] = row.before.cell, board.memory[0x11] = row.before.cell >> 8;
        cpu.step();
        EXPECT_EQ((State{cpu.a, cpu.x, cpu.y, cpu.p, u16(board.word(0x10))}), row.after)
            << row.name;
        EXPECT_EQ(board.pc(), kStart + row.code.size()) << row.name;
    }
}

TEST(Cpu65c816, JumpsCallsAndPushes) {
    // Branches count from the next instruction: BRA with $FC goes from $8002 back 4 to $7FFE. JSR
    // and JSL push the address of their own last byte, BRK and COP the address two past the
    // opcode. Stacks are listed from the top, so the low byte precedes the high one and the bank
    // comes last.
    const struct {
        const char* name;
        Bytes code;
        u32 pc;
        Bytes stack = {};
    } cases[] = {
        {"BRA", {0x80, 0xFC}, 0x057FFE},
        {"BCS", {0xB0, 0x10}, 0x058002},
        {"BCC", {0x90, 0x10}, 0x058012},
        {"JMP (abs) reads bank 0", {0x6C, 0x10, 0x00}, 0x052211},
        {"JMP (abs,X) reads its own bank", {0x7C, 0x03, 0x80, 0x34, 0x12}, 0x051234},
        {"JML [abs]", {0xDC, 0x10, 0x00}, 0x332211},
        {"JSR", {0x20, 0x00, 0x90}, 0x059000, {0x02, 0x80}},
        {"JSL", {0x22, 0x00, 0x90, 0x07}, 0x079000, {0x03, 0x80, 0x05}},
        {"BRK", {0x00}, 0x00BBBB, {D, 0x02, 0x80, 0x05}},
        {"COP", {0x02}, 0x00CCCC, {D, 0x02, 0x80, 0x05}},
        {"PEA", {0xF4, 0x34, 0x12}, 0x058003, {0x34, 0x12}},
        {"PEI", {0xD4, 0x10}, 0x058002, {0x11, 0x22}},
        {"PER", {0x62, 0xFF, 0xFF}, 0x058003, {0x02, 0x80}},
        {"PHK", {0x4B}, 0x058001, {0x05}},
    };
    for (const auto& row : cases) {
        Board board(row.code);
        board.put(0x0010, {0x11, 0x22, 0x33});
        // The native COP vector is at $FFE4 and the BRK vector at $FFE6; different values tell
        // them apart.
        board.put(0xFFE4, {0xCC, 0xCC, 0xBB, 0xBB});
        // D gives the pushed status byte a recognisable value, and the clear carry makes BCC
        // branch and BCS fall through.
        board.cpu.p = D;
        board.cpu.step();
        EXPECT_EQ(board.pc(), row.pc) << row.name;
        EXPECT_EQ(board.stack(), row.stack) << row.name;
    }
}

TEST(Cpu65c816, ReturnsUndoTheirCalls) {
    Board board({0x22, 0x00, 0x90, 0x07});          // jsl $079000
    board.put(0x079000, {0x20, 0x00, 0xA0, 0x6B});  // jsr $A000; rtl
    board.put(0x07A000, {0x00, 0x00, 0x60});        // brk; rts
    board.put(0x00FFE6, {0x00, 0xB0});
    board.put(0x00B000, {0xE2, M | X, 0x40});  // sep #$30; rti
    board.cpu.p = D;
    board.run(3);
    // After JSL, JSR and BRK, the interrupt entry has cleared D and set I.
    EXPECT_EQ(board.cpu.p, I);
    // SEP, RTI, RTS and RTL. RTI resumes at $07A002, past BRK's second byte, and restores the wide
    // registers that SEP had narrowed.
    board.run(4);
    EXPECT_EQ(board.pc(), kStart + 4);
    EXPECT_EQ(board.cpu.p, D);
    EXPECT_EQ(board.cpu.s, 0x01FF);
}

TEST(Cpu65c816, EmulationModeHoldsTheWidthsAndTheStackPage) {
    Board board({0x38, 0xFB, 0xC2, 0xFF, 0x00});  // sec; xce; rep #$FF; brk
    board.put(0x00FFFE, {0x00, 0x90});
    Cpu65c816& cpu = board.cpu;
    cpu.x = 0x1234, cpu.s = 0x4400;
    board.run(3);
    EXPECT_TRUE(cpu.e);
    // XCE has swapped the set carry with the clear E. REP #$FF then clears all it can, but M and X
    // stay set in emulation mode.
    EXPECT_EQ(cpu.p, M | X);
    EXPECT_EQ(cpu.x, 0x34);

    cpu.step();
    EXPECT_EQ(cpu.pc, 0x9000);
    // Entering emulation mode has cut S from $4400 to $0100. The return address is $8006: its high
    // byte goes to $0100, then S wraps to $01FF for the low byte. No bank byte is pushed in this
    // mode.
    EXPECT_EQ(board.memory[0x0100], 0x80);
    EXPECT_EQ(board.stack(), (Bytes{M | X, 0x06}));
}

// Half of all bytes read are $FF, which drives pointers and indices over the top of memory.
TEST(Cpu65c816, RandomCodeStaysOnTheBusAndKeepsItsModesRules) {
    // The fixed seed makes a failing step number repeatable. ORing the addresses together keeps
    // any stray bit above 23 until the end.
    struct {
        std::mt19937 random{816};
        u32 address_lines = 0;
    } bus;
    Cpu65c816 cpu;
    cpu.read = [&bus](u32 address) {
        bus.address_lines |= address;
        return bus.random() % 2 ? 0xFF : bus.random();
    };
    cpu.write = [&bus](u32 address, u8) { bus.address_lines |= address; };
    for (int step = 0; step < 200'000; ++step) {
        // STP and the missing opcodes would otherwise stop the run for good.
        cpu.halted = false;
        cpu.step();
        ASSERT_TRUE(!(cpu.p & X) || (cpu.x | cpu.y) <= 0xFF) << step;
        ASSERT_TRUE(!cpu.e || (cpu.s >> 8 == 0x01 && (cpu.p & (M | X)) == (M | X))) << step;
    }
    // Equality proves two things: no address went beyond 24 bits, and each of the 24 lines was
    // high at least once.
    EXPECT_EQ(bus.address_lines, 0xFFFFFFu);
}

}  // namespace
