/*
 * Holds the small Z80 core against the full one: both start from the same random registers over
 * the same noise, run the same opcode and must end with equal registers, memory and port output.
 * difference() decides for each opcode which flags are excused, whether the small core has to do
 * nothing, or whether the comparison is skipped. Each core gets its own Bus, which records writes
 * without touching the shared noise. Two further tests pin down flag results that the comparison
 * excuses or skips, and a halt that lasts until reset.
 */
#include "panel/cores/z80/cpu.h"

#include <gmock/gmock.h>

#include <map>

#include "base/text.h"
#include "single/cores/small_z80/cpu.h"
#include "tests/support/files.h"
#include "tests/support/flat_bus.h"
#include "tests/support/opcode_names.h"

namespace {

using namespace cpuz80;

constexpr int kUndocumentedFlags = 0x28;
// Negative, so that neither can be taken for a mask of flags.
constexpr int kDoesNothing = -1, kOwnRule = -2;

/// The first row that matches an opcode says which flags may differ from the full core's.
constexpr struct {
    const char* opcodes;
    // With 0, just the undocumented flags are excused. Narrow rows must stay above the general ..
    // and cb.. patterns, which would match their opcodes too.
    int flags;
} kDifferences[] = {
    {"[0123][45cd]", kParity},               // INC and DEC
    {"[0123]9 3f", kHalfCarry},              // ADD HL and CCF
    {"08 27 d9", kDoesNothing},              // EX AF, DAA and EXX
    {"cb3[01234567] [df]d76", kOwnRule},     // SLL, and a store in the place of HALT
    {"cb[4567].", kSign | kParity},          // BIT
    {"ed[4567][2a]", kHalfCarry | kParity},  // SBC HL and ADC HL
    {"ed[ab][08]", kHalfCarry | kSubtract},  // block loads
    {"ed[ab][19]", kParity | kCarry},        // block compares
    {".. cb.. ed[4567][3b] ed4[45d]", 0},
    {"[df]d2[13b] [df]d[34567]6 [df]d[4567]e [df]d7[0123457] [df]de[159]", 0},
};

int difference(const Bytes& code) {
    std::string name;
    for (const u8 byte : code) name += base::format("%02x", byte);
    for (const auto& row : kDifferences) {
        if (test::fits_any(name, row.opcodes)) return row.flags;
    }
    return kDoesNothing;
}

std::vector<Bytes> every_opcode() {
    std::vector<Bytes> opcodes;
    for (int first = 0; first < 256; ++first) {
        // A prefix is paired with all 256 second bytes instead of standing alone, which makes 252
        // + 4 * 256 = 1276 codes. Operands that follow come from the noise.
        if (first == 0xCB || first == 0xDD || first == 0xED || first == 0xFD) {
            for (int second = 0; second < 256; ++second) opcodes.push_back({u8(first), u8(second)});
        } else {
            opcodes.push_back({u8(first)});
        }
    }
    return opcodes;
}

/// Memory of noise that remembers what changed. A port is the byte $10000 above its low half.
struct Bus : Pinned {
    ByteView noise;
    // Code, memory writes and port output share this map, so one comparison covers them. A write
    // that repeats the old value still adds an entry and is compared.
    std::map<u32, u8> changed;

    template <class Core>
    Bus(Core& cpu, ByteView contents, const Bytes& code) : noise(contents) {
        // The code goes in at the current pc, so the registers must be set before the Bus is
        // built. The address is 16 bits wide and wraps if the code starts at 0xFFFF.
        for (u16 address = cpu.pc; const u8 byte : code) changed[address++] = byte;
        // The callbacks keep a pointer to this object, which therefore has to stay in place while
        // the core runs.
        cpu.read = [this](u16 at) { return changed.contains(at) ? changed[at] : noise[at]; };
        cpu.write = [this](u16 at, u8 value) { changed[at] = value; };
        cpu.in = [this](u16 port) { return noise[port & 0xFF]; };
        cpu.out = [this](u16 port, u8 value) { changed[0x10000 + (port & 0xFF)] = value; };
    }
};

Cpu random_state(std::mt19937& random, const Bytes& code) {
    Cpu cpu;
    for (u8* r : {&cpu.a, &cpu.f, &cpu.b, &cpu.c, &cpu.d, &cpu.e, &cpu.h, &cpu.l}) {
        constexpr u8 kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
        *r = random() % 2 ? random() : kEdges[random() % std::size(kEdges)];
    }
    for (u16* r : {&cpu.sp, &cpu.pc, &cpu.ix, &cpu.iy}) *r = random();
    if (code[0] == 0xED && code[1] >> 4 == 0xB) {
        // Short blocks, away from the instruction that moves them.
        cpu.set_rp(0, 1 + random() % 5);
        // At most five bytes from DE up or down are written, so code 0x100 above DE survives until
        // the block is done.
        cpu.pc = cpu.rp(1) + 0x100;
    }
    return cpu;
}

z80::Z80 full_core_like(const Cpu& cpu) {
    z80::Z80 full;
    full.a = cpu.a, full.f = cpu.f;
    full.bc = cpu.rp(0), full.de = cpu.rp(1), full.hl = cpu.rp(2);
    full.sp = cpu.sp, full.pc = cpu.pc, full.ix = cpu.ix, full.iy = cpu.iy;
    full.iff1 = cpu.interrupts_enabled, full.halted = cpu.halted;
    return full;
}

auto registers(const z80::Z80& cpu, int ignored_flags) {
    return std::array<int, 11>{cpu.a,     cpu.f & ~ignored_flags,
                               cpu.bc,    cpu.de,
                               cpu.hl,    cpu.sp,
                               cpu.pc,    cpu.ix,
                               cpu.iy,    cpu.iff1,
                               cpu.halted};
}

TEST(SmallZ80, AgreesWithTheFullCoreOrDoesNothing) {
    std::mt19937 random(464);
    const Bytes noise = test::random_bytes(random, 0x10000);
    for (const Bytes& code : every_opcode()) {
        const int flags = difference(code);
        if (flags == kOwnRule) continue;
        SCOPED_TRACE(base::format("%02X..%02X", code.front(), code.back()));
        for (int round = 0; round < 64; ++round) {
            Cpu small = random_state(random, code);
            z80::Z80 full = full_core_like(small);
            const Bus small_bus(small, noise, code), full_bus(full, noise, code);

            small.step();
            if (flags == kDoesNothing) {
                full.pc += code.size();
            } else {
                // The small core finishes a whole block in one step. The full core returns 21 for
                // each round that will be repeated, so it is stepped until another count marks the
                // end.
                while (full.step() == 21) {
                }  // a block instruction that repeats
            }
            // An opcode that does nothing has to keep even the undocumented flags.
            const int ignored = flags == kDoesNothing ? 0 : flags | kUndocumentedFlags;
            ASSERT_EQ(registers(full_core_like(small), ignored), registers(full, ignored));
            ASSERT_EQ(small_bus.changed, full_bus.changed);
            ASSERT_EQ(small.cycles, 4 * code.size());
        }
    }
}

TEST(SmallZ80, FlagsOfItsOwn) {
    constexpr struct {
        const char* name;
        u8 code[2];
        u8 a, f, a_after, f_after;
    } kCases[] = {
        {"INC gives parity", {0x3C}, 0x7F, kCarry, 0x80, kSign | kHalfCarry | kCarry},
        {"so does DEC", {0x3D}, 0x04, 0, 0x03, kParity | kSubtract},
        {"CCF clears H", {0x3F}, 0, kCarry | kHalfCarry, 0, 0},
        {"ADD HL keeps H", {0x29}, 0, kHalfCarry | kSubtract, 0, kHalfCarry},
        {"ADC HL keeps H and P/V", {0xED, 0x6A}, 0, kHalfCarry, 0, kSign | kHalfCarry},
        {"BIT keeps S and P/V", {0xCB, 0x47}, 0, kSign, 0, kSign | kZero | kHalfCarry},
        {"SLL only tests", {0xCB, 0x37}, 0x81, kHalfCarry, 0x81, kSign | kParity},
        {"LDI keeps H and N", {0xED, 0xA0}, 0, 0xFB, 0, 0xFF},
        {"CPI is CP", {0xED, 0xA1}, 0, 0, 0, kSign | kSubtract | kCarry},
    };
    for (const auto& row : kCases) {
        test::FlatBus<16> bus;
        Cpu cpu;
        bus.attach(cpu);
        bus.load(0, row.code);
        bus[0x4000] = 0x10;
        // ADD HL and ADC HL thus give 0x4000 + 0x4000 = 0x8000, where ADC sets S. CPI compares A =
        // 0 with the 0x10 stored there: 0xF0 with a borrow, hence S, N and C.
        cpu.set_rp(2, 0x4000);
        cpu.a = row.a, cpu.f = row.f;
        cpu.step();
        EXPECT_EQ(cpu.a, row.a_after) << row.name;
        EXPECT_EQ(cpu.f, row.f_after) << row.name;
    }
}

TEST(SmallZ80, OnlyResetEndsHalt) {
    test::FlatBus<16> bus;
    Cpu cpu;
    bus.attach(cpu);
    // in a,($FE); ld (ix+$20),a in the place of HALT; ei; halt
    bus.load(0, Bytes{0xDB, 0xFE, 0xDD, 0x76, 0x20, 0xFB, 0x76});
    // Four instructions, then two steps that stay in HALT. They cost 4 + 8 + 4 + 4 and twice 4, or
    // 28; the displacement byte adds nothing.
    for (int i = 0; i < 6; ++i) cpu.step();
    EXPECT_EQ(bus[0x20], 0xFF);
    EXPECT_EQ(cpu.pc, 7);
    EXPECT_EQ(cpu.cycles, 28u);

    // Adds 4 cycles to the running count instead of clearing it.
    cpu.reset();
    EXPECT_FALSE(cpu.halted || cpu.interrupts_enabled);
    EXPECT_EQ(cpu.pc, 0);
    EXPECT_EQ(cpu.cycles, 32u);
}

}  // namespace
