/*
 * Runs the same checks over seven machine profiles, one row of kModels each, and then some that
 * belong to single machines or processors. The parameterised tests build a machine through its
 * row's make function and drive it through the common gen2::Computer interface: load ROMs or
 * insert a medium, power on, run frames, then look at cycles, memory or the status line. The typed
 * and template tests use the concrete class, because they reach into its processor. Random input
 * comes from fixed seeds, so a failure can be repeated.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "base/text.h"
#include "single/profiles/bbc_micro_b.h"
#include "single/profiles/c128.h"
#include "single/profiles/coco2.h"
#include "single/profiles/cpc464.h"
#include "single/profiles/pet4032.h"
#include "single/profiles/ti994a.h"
#include "single/profiles/vic20.h"
#include "tests/support/files.h"
#include "tests/support/pictures.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

template <class Machine>
std::unique_ptr<gen2::Computer> make() {
    return std::make_unique<Machine>();
}

struct Model {
    const char* name;
    std::unique_ptr<gen2::Computer> (*make)();
    int reset_cycles, frame_cycles;
    u16 counter;          ///< a byte that the demo firmware counts in
    int count_per_frame;  ///< before it wraps
    // Program files begin with a load address, low byte first: 34 12 means $1234, which leaves one
    // byte to stage. The other machines stage all three bytes at an address of their own.
    const char* staged;   ///< where the medium 34 12 56 goes
};

constexpr Model kModels[] = {
    {"cpc464", make<cpc::Machine>, 4, 80'000, 0x4000, 5000, "$4000 (3 bytes)"},
    {"coco2", make<coco::Machine>, 7, 17'897, 0x0200, 4475, "$0E00 (3 bytes)"},
    {"pet4032", make<pet::Machine>, 7, 20'000, 0x0200, 2223, "$1234 (1 bytes)"},
    {"vic20", make<vic20::Machine>, 7, 20'454, 0x0200, 2273, "$1234 (1 bytes)"},
    {"bbc", make<bbc::Machine>, 7, 40'000, 0x0200, 4445, "$1900 (3 bytes)"},
    {"c128", make<c128::Machine>, 7, 20'000, 0x0200, 2223, "$1234 (1 bytes)"},
    {"ti994a", make<ti99::Machine>, 10, 60'000, 0x0201, 10'000, "$A000 (3 bytes)"},
};

struct EveryMachine : testing::TestWithParam<Model> {
    std::unique_ptr<gen2::Computer> owner = GetParam().make();
    gen2::Computer& machine = *owner;
    const gen2::Profile& profile = machine.profile;
    test::TempDir dir;
    std::string err;
    std::mt19937 random{1982};
};

INSTANTIATE_TEST_SUITE_P(, EveryMachine, testing::ValuesIn(kModels),
                         [](const auto& info) { return info.param.name; });

TEST_P(EveryMachine, RunsItsDemoFirmwareAtItsClock) {
    const Model& model = GetParam();
    machine.power_on();
    EXPECT_EQ(machine.cycles(), u64(model.reset_cycles));
    machine.run_frame();
    // A frame may overrun its budget by the rest of an instruction: the bounds accept 0 to 6
    // cycles too many.
    EXPECT_NEAR(machine.cycles(), model.reset_cycles + model.frame_cycles + 3, 3);
    // The counter is a single byte, so 5000 counts on the cpc464 read as 5000 - 19 * 256 = 136.
    EXPECT_EQ(machine.read(model.counter), u8(model.count_per_frame));

    const u64 before = machine.cycles();
    machine.fast = true;
    machine.run_frame();
    EXPECT_NEAR(machine.cycles() - before, 50 * model.frame_cycles, 50);
}

TEST_P(EveryMachine, FillsEveryModeToItsLastCell) {
    machine.power_on();
    for (int index = 0; machine.select_mode(index); ++index) {
        const gen2::Mode& mode = machine.current_mode();
        SCOPED_TRACE(mode.name);
        ASSERT_LE(mode.frame_w, gen2::kMaxFrameWidth);
        const int cells = mode.text_cols * mode.text_rows;
        machine.exec_line("CLS");
        for (int i = 0; i < cells; ++i) machine.write(profile.screen_base + i, '-');
        const ScreenFrame frame = gen2::video::render(machine, false);
        // A dash has 5 lit pixels, or twice that in cells 16 pixels wide.
        const int dash = mode.frame_w / mode.text_cols == 16 ? 10 : 5;
        EXPECT_EQ(test::count_pixels(frame, profile.text.packed()), cells * dash);
    }
}

TEST_P(EveryMachine, EachRomSlotCoversExactlyItsRange) {
    for (const gen2::RomSlot& slot : profile.rom_slots) {
        const auto fresh = GetParam().make();
        const Bytes image = test::random_bytes(random, slot.size);
        ASSERT_TRUE(fresh->load_rom_file(slot.name, dir.write("rom", image), err)) << err;
        Bytes expected(0x10000), seen;
        std::ranges::copy(image, expected.begin() + slot.addr);
        // A u16 would wrap from 0xFFFF to 0 and never end the loop. Addresses outside the slot
        // must read zero.
        for (u32 address = 0; address <= 0xFFFF; ++address) seen.push_back(fresh->read(address));
        EXPECT_TRUE(seen == expected) << slot.name;
    }
}

TEST_P(EveryMachine, StagesEachKindOfMedium) {
    for (const std::string_view extension : profile.extensions) {
        machine.power_off();
        const std::string path = dir.write(base::to_upper(extension), Bytes{0x34, 0x12, 0x56});
        ASSERT_TRUE(machine.insert_media(path, err)) << err;
        machine.power_on();
        EXPECT_THAT(machine.status, HasSubstr(std::string("staged at ") + GetParam().staged));
    }
}

TEST_P(EveryMachine, StagesUpToTheTopOfMemoryAndNoFurther) {
    const u16 start = profile.staging.addr;
    // The first size ends exactly at 0xFFFF, the second runs one byte past it; from $4000 that is
    // 49152 and 49153 bytes. The larger one is not staged even in part: both ends of the range
    // must read zero, so power_on() also has to clear what the first pass left.
    for (const std::size_t size : {0x10000u - start, 0x10001u - start}) {
        Bytes file;
        if (profile.staging.program_file) file = {base::low_byte(start), base::high_byte(start)};
        file.resize(file.size() + size, 0xAA);
        machine.power_off();
        ASSERT_TRUE(machine.insert_media(dir.write("a.vdk", file), err)) << err;
        machine.power_on();

        const bool fits = start + size <= 0x10000;
        EXPECT_EQ(machine.status,
                  base::format("media %s at $%04X (%zu bytes); disk/tape held for OS",
                               fits ? "staged" : "too large to stage", start, size));
        EXPECT_EQ(machine.ram[start], fits ? 0xAA : 0);
        EXPECT_EQ(machine.ram[0xFFFF], fits ? 0xAA : 0);
    }
}

TEST_P(EveryMachine, SurvivesMutatedContainers) {
    for (int round = 0; round < 60; ++round) {
        // Lengths can go up to 0x10FFF, more than the address space; such a container is still
        // accepted, and it is the staging at power on that turns it down.
        const Bytes payload = test::random_bytes(random, random() % 0x11000);
        const Bytes sound = rigmedia::wrap_vdk(profile.vdk_id, 1, payload);
        Bytes file = sound;
        // By turns the file stays whole, gets one bit flipped in its 20-byte header, or is cut
        // short.
        if (round % 3 == 1) file[random() % 20] ^= 1 << random() % 8;
        if (round % 3 == 2) file.resize(random() % file.size());

        machine.power_off();
        if (!machine.insert_media(dir.write("a.vdk", file), err)) {
            EXPECT_NE(file, sound);
            EXPECT_THAT(err, StartsWith("VDK "));
            continue;
        }
        machine.power_on();
        EXPECT_THAT(machine.status, HasSubstr("disk/tape held for OS"));
    }
}

TEST_P(EveryMachine, SurvivesRandomRoms) {
    for (int round = 0; round < 12; ++round) {
        machine.power_off();
        for (const gen2::RomSlot& slot : profile.rom_slots) {
            const std::string path = dir.write("rom", test::random_bytes(random, slot.size));
            ASSERT_TRUE(machine.load_rom_file(slot.name, path, err));
        }
        machine.power_on();
        // Noise in RAM as well: the Color Computer starts there, and the others soon get there.
        std::ranges::copy(test::random_bytes(random, machine.ram.size()), machine.ram.begin());
        const u64 before = machine.cycles();
        machine.run_frame();
        EXPECT_NEAR(machine.cycles() - before, GetParam().frame_cycles, 8);
    }
}

TEST_P(EveryMachine, KeepsItsCursorOnScreenWhateverIsTyped) {
    constexpr std::string_view kWords[] = {"MODE ", "POKE ", "PEEK ", "PRINT ", "RUN", "INFO",
                                           "HELP",  "CLS",   ",",     "\n",     "\b",  "\x7F"};
    machine.power_on();
    for (int frame = 0; frame < 300; ++frame) {
        for (int key = 0; key < 20; ++key) {
            if (random() % 2) {
                machine.key_queue += kWords[random() % std::size(kWords)];
            } else {
                machine.key_queue +=
                    static_cast<char>(random() % 2 ? '0' + random() % 10 : random());
            }
        }
        machine.run_frame();
        // A typed MODE command can change the grid, so the mode is fetched again after the frame.
        const gen2::Mode& mode = machine.current_mode();
        ASSERT_LT(machine.line, mode.text_rows);
        // The column may equal the width, with the cursor just past the last cell, but the row may
        // not equal the height.
        ASSERT_LE(machine.col, mode.text_cols);
    }
}

template <class Machine>
struct EveryCore : testing::Test {};
using OneMachinePerCore = testing::Types<pet::Machine, cpc::Machine, coco::Machine, ti99::Machine>;
TYPED_TEST_SUITE(EveryCore, OneMachinePerCore);

// Left to itself, noise soon halts or falls into a short loop, so it is entered again and again.
TYPED_TEST(EveryCore, RunsNoiseFromAnywhere) {
    std::mt19937 random(1984);
    TypeParam machine;
    for (int entry = 0; entry < 4000; ++entry) {
        if (entry % 200 == 0) {
            std::ranges::copy(test::random_bytes(random, machine.ram.size()), machine.ram.begin());
        }
        machine.cpu.reset();
        // A reset sets a start address of its own, so the random one must follow it; it is cut to
        // 16 bits.
        machine.cpu.pc = random();
        for (int i = 0; i < 25; ++i) {
            const u64 before = machine.cycles();
            machine.cpu.step();
            // A step that cost nothing would stall anything that runs until a cycle count is
            // reached.
            ASSERT_GT(machine.cycles(), before);
        }
    }
}

/// Where the processor starts when the first slot holds the bytes 00 01 02 and so on.
template <class Machine>
u16 start_with_rom() {
    Machine machine;
    Bytes image(machine.profile.rom_slots[0].size);
    std::iota(image.begin(), image.end(), u8{0});
    std::string err;
    // The temporary directory lives to the end of this statement, long enough for the file to be
    // read.
    EXPECT_TRUE(machine.load_rom_file("rom", test::TempDir().write("rom", image), err)) << err;
    machine.power_on();
    return machine.cpu.pc;
}

// Each byte of the image is the low part of its offset, so the result shows where a vector was
// read. On the 6502 family the vector at 0xFFFC holds FC FD, low byte first, giving 0xFDFC. The
// TMS9900 takes its program counter from address 2, bytes 02 03, high byte first. 0xC000 cannot
// come from two neighbouring bytes of this pattern.
TEST(FirstRomSlot, HoldsTheResetVectorExceptOnTheColorComputer) {
    EXPECT_EQ(start_with_rom<pet::Machine>(), 0xFDFC);
    EXPECT_EQ(start_with_rom<vic20::Machine>(), 0xFDFC);
    EXPECT_EQ(start_with_rom<bbc::Machine>(), 0xFDFC);
    EXPECT_EQ(start_with_rom<c128::Machine>(), 0xFDFC);
    EXPECT_EQ(start_with_rom<ti99::Machine>(), 0x0203);
    EXPECT_EQ(start_with_rom<coco::Machine>(), 0xC000);
}

TEST(Cpc464, BlockInstructionsCutAFrameShortOnlyAfterMillionsOfBytes) {
    // A length of 0 counts as 65536 bytes, so 61 passes make 3,997,696 and the 62nd goes beyond
    // 4,000,000. At 16 cycles a pass that ends the frame near 988 cycles. With 16 bytes a pass,
    // 5000 passes handle just 80,000 bytes and the frame runs its full 80,000 cycles.
    const struct {
        const char* name;
        u8 opcode;
        u16 length;
        int cycles;
    } cases[] = {
        {"LDIR of 64K", 0xB0, 0, 62 * 16 - 4},  // the 62nd passes four million
        {"CPDR of 64K", 0xB9, 0, 62 * 16 - 4},
        {"LDIR of 16 bytes", 0xB0, 16, 80'000},
    };
    for (const auto& c : cases) {
        cpc::Machine cpc;
        cpc.power_on();
        const u8 code[] = {0x01, u8(c.length), u8(c.length >> 8),  // ld bc,length
                           0xED, c.opcode,                         // moves nothing, finds nothing
                           0x18, 0xF9};                            // jr $0000
        std::ranges::copy(code, cpc.ram.begin());
        cpc.cpu.a = 0xAA;  // nowhere in memory, and HL equals DE
        // The second frame must last as long as the first, so the byte count has to start again
        // with each frame.
        for (int frame = 0; frame < 2; ++frame) {
            const u64 before = cpc.cycles();
            cpc.run_frame();
            EXPECT_NEAR(cpc.cycles() - before, c.cycles, 4) << c.name;
        }
    }
}

TEST(Cpc464, OutputLandsInRamAndInputFloatsHigh) {
    cpc::Machine cpc;
    cpc.power_on();
    const u8 code[] = {0x3E, 0x55,  // ld  a,$55
                       0xD3, 0x12,  // out ($12),a
                       0xDB, 0x12,  // in  a,($12)
                       0x76};       // halt
    std::ranges::copy(code, cpc.ram.begin());
    cpc.run_frame();
    // Port $12 shows up in memory at 0xFE00 + 0x12.
    EXPECT_EQ(cpc.read(0xFE12), 0x55);
    EXPECT_EQ(cpc.cpu.a, 0xFF);
}

}  // namespace
