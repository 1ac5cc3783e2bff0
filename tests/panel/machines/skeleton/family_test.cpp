// What all eight machines do, each with its own numbers.

#include <gmock/gmock.h>

#include <memory>

#include "base/bits.h"
#include "base/text.h"
#include "panel/machines/amiga/machine.h"
#include "panel/machines/archimedes/machine.h"
#include "panel/machines/atarist/machine.h"
#include "panel/machines/iigs/machine.h"
#include "panel/machines/macintosh/machine.h"
#include "panel/machines/osborne/machine.h"
#include "panel/machines/ql/machine.h"
#include "panel/machines/x68000/machine.h"
#include "tests/support/files.h"
#include "tests/support/keys/keyboard_user.h"
#include "tests/support/pictures.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Runs one set of tests over a table with a row for each machine, so that a broken rule is
// reported under the machine's name. A row carries a factory, the expected sizes, a tiny ROM and
// addresses with the byte each should read. The fixture builds a new machine from its row for each
// test and drives it through the shared base class. The tests then start the demo firmware or
// insert a ROM, run frames, and compare the console, the picture and memory with the row.
template <class Machine>
std::unique_ptr<skeleton::Machine> make() {
    return std::make_unique<Machine>();
}

// Each ROM writes $80 to the picture's first byte and $01 to its last, and halts.

Bytes rom_68000(u32 origin, u32 first, u32 last) {
    Bytes rom;
    // A 68000 starts by loading its stack pointer and then its program counter, both high byte
    // first. With an origin of 0xFC0000 the code starts at 0xFC0020.
    base::append_be<u32>(rom, 0x30000);
    base::append_be<u32>(rom, origin + 0x20);
    // The added bytes are zero. They leave the illegal-instruction vector at 0x10 empty and put
    // the code at offset 0x20, where the program counter points.
    rom.resize(0x20);
    for (const u32 code : {0x13FC0080u, first,  // move.b #$80,first
                           0x13FC0001u, last,   // move.b #$01,last
                           0x4AFC0000u}) {      // illegal, whose vector is zero
        base::append_be(rom, code);
    }
    return rom;
}

// Thirteen bytes run from 0xFC0000, so the stopped core shows pc=fc000d after five steps. The two
// stores mark the ends of 32000 bytes, which is 200 lines of 160.
const Bytes kRom65c816 = {
    0xA9, 0x80,              // lda #$80
    0x8F, 0x00, 0x20, 0xE1,  // sta $E12000
    0xA9, 0x01,              // lda #$01
    0x8F, 0xFF, 0x9C, 0xE1,  // sta $E19CFF
    0xDB,                    // stp
};

// An ARM starts at address 0 and needs no vectors. Its immediates are eight bits, rotated, so
// 0x93FFF does not fit in one: the code adds 0x14000 to 0x80000 and stores one byte below. Seven
// words end at pc=00001c.
Bytes rom_arm() {
    Bytes rom;
    for (const u32 code : {
             0xE3A00702u,  // mov  r0,#0x80000
             0xE3A01080u,  // mov  r1,#0x80
             0xE5C01000u,  // strb r1,[r0]
             0xE2800905u,  // add  r0,r0,#0x14000
             0xE3A01001u,  // mov  r1,#1
             0xE5401001u,  // strb r1,[r0,#-1]
             0xEE000010u,  // mcr
         }) {
        base::append_le(rom, code);
    }
    return rom;
}

// The size and colours expected once the ROM has run. The background is read just left of the last
// pixel, so it also shows that the mark there is one pixel wide.
struct Picture {
    int width, height;
    u32 first, last, background;
};

struct Probe {
    u32 address;
    u8 value;
};

// Differs from 0x00, 0xFF and the values the tests write, so a read of it can only have come from
// the ROM.
constexpr u8 kRom = 0x5A;  ///< what the probes' 4K ROM is filled with

struct Case {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* id;
    std::unique_ptr<skeleton::Machine> (*make)();
    std::string name;
    // A new machine has ram_kb, and cycle_ram() switches between the two sizes. The Osborne has 64
    // in both, so its size stays the same.
    int rom_limit_kb, ram_kb, other_ram_kb;
    int cols, rows;
    Bytes rom;
    // Only the start of the row is compared. The space at its end keeps a longer number after
    // "halted=" from matching.
    std::string halted_row;
    Picture picture;
    std::vector<Probe> probes;
    // Where the first byte of RAM answers on the bus.
    u32 ram_start = 0;
    // True where the ROM is read at the bottom of RAM after a reset, until a write there uncovers
    // the RAM.
    bool boot_overlay = false;
};

constexpr u32 kRed = 0xFF0000, kGreen = 0x00FF00, kGrey = 0x808080;
constexpr u32 kInk = 0x101018, kPaper = 0xE8E8E0;
// Two moves and the illegal instruction make three steps, and the empty vector leaves the program
// counter at zero.
constexpr char kHalted68000[] = "ROM EXEC pc=000000 steps=3 halted=1 ";

// Some probes set bits above the machine's address lines: 0x55FC0000 reads as 0xFC0000 on the
// Atari, and 0x10000 as 0 on the Osborne. Others sit on both sides of an edge, as 0xFC0FFF and
// 0xFC1000 do around the end of the 4K ROM.
const Case kCases[] = {
    {.id = "iigs",
     .make = make<iigs::Machine>,
     .name = "Apple IIgs",
     .rom_limit_kb = 256,
     .ram_kb = 1024,
     .other_ram_kb = 256,
     .cols = 80,
     .rows = 24,
     .rom = kRom65c816,
     .halted_row = "ROM EXEC pc=fc000d steps=5 halted=1 ",
     .picture = {320, 200, kGrey, kRed, 0},
     .probes =
         {{0xFC0FFF, kRom}, {0xFC1000, 0xFF}, {0x10BFFF, 0}, {0x10C000, 0xFF}, {0xE1A000, 0xFF}}},
    {.id = "atarist",
     .make = make<atarist::Machine>,
     .name = "Atari 1040ST",
     .rom_limit_kb = 512,
     .ram_kb = 1024,
     .other_ram_kb = 512,
     .cols = 80,
     .rows = 25,
     .rom = rom_68000(0xFC0000, 0x78000, 0x7FCFF),
     .halted_row = kHalted68000,
     .picture = {320, 200, kRed, kGrey, 0},
     .probes = {{0x55FC0000, kRom}, {0xFF7FFF, 0xFF}, {0xFF8000, 0}},
     .boot_overlay = true},
    {.id = "ql",
     .make = make<ql::Machine>,
     .name = "Sinclair QL",
     .rom_limit_kb = 64,
     .ram_kb = 256,
     .other_ram_kb = 128,
     .cols = 85,
     .rows = 25,
     .rom = rom_68000(0, 0x20000, 0x27FFF),
     .halted_row = kHalted68000,
     .picture = {512, 256, kRed, kGreen, 0},
     .probes = {{0x100000, kRom}, {0x17FFF, 0xFF}, {0x18000, 0}, {0xFFFFF, 0}},
     .ram_start = 0x20000},
    {.id = "amiga",
     .make = make<amiga::Machine>,
     .name = "Amiga 500",
     .rom_limit_kb = 512,
     .ram_kb = 512,
     .other_ram_kb = 1024,
     .cols = 80,
     .rows = 25,
     .rom = rom_68000(0xF80000, 0x10000, 0x17CFF),
     .halted_row = kHalted68000,
     .picture = {320, 200, kRed, kGrey, 0},
     .probes = {{0xAFFFFF, 0xFF}, {0xB00000, 0}, {0xBFFFFF, 0}, {0xC00000, 0xFF}},
     .boot_overlay = true},
    {.id = "x68000",
     .make = make<x68000::Machine>,
     .name = "Sharp X68000",
     .rom_limit_kb = 128,
     .ram_kb = 2048,
     .other_ram_kb = 1024,
     .cols = 80,
     .rows = 25,
     .rom = rom_68000(0xFE0000, 0xE00000, 0xE07FFF),
     .halted_row = kHalted68000,
     .picture = {512, 512, kInk, kInk, kPaper},
     .probes = {{0xE08000, 0xFF}, {0xE80000, 0}, {0xF7FFFF, 0}, {0xF80000, 0xFF}}},
    {.id = "osborne",
     .make = make<osborne::Machine>,
     .name = "Osborne 1",
     .rom_limit_kb = 4,
     .ram_kb = 64,
     .other_ram_kb = 64,
     .cols = 52,
     .rows = 24,
     .rom = {0x00, 0x76},  // nop; halt
     .halted_row = "ROM EXEC pc=000002 steps=2 halted=1 ",
     .picture = {416, 192, 0x081840, 0x081840, 0x081840},
     .probes = {{0x0FFF, kRom}, {0x1000, 0}, {0x10000, kRom}},
     .boot_overlay = true},
    {.id = "macintosh",
     .make = make<macintosh::Machine>,
     .name = "Macintosh 128K",
     .rom_limit_kb = 128,
     .ram_kb = 128,
     .other_ram_kb = 512,
     .cols = 64,
     .rows = 25,
     .rom = rom_68000(0x400000, 0x14E00, 0x1A37F),
     .halted_row = kHalted68000,
     .picture = {512, 342, kInk, kInk, kPaper},
     .probes = {{0x7FFFFF, 0xFF}, {0x800000, 0}, {0x8FFFFF, 0}, {0x900000, 0xFF}},
     .boot_overlay = true},
    {.id = "archimedes",
     .make = make<archimedes::Machine>,
     .name = "Archimedes A3000",
     .rom_limit_kb = 2048,
     .ram_kb = 1024,
     .other_ram_kb = 2048,
     .cols = 80,
     .rows = 25,
     .rom = rom_arm(),
     .halted_row = "ROM EXEC pc=00001c steps=7 halted=1 ",
     .picture = {640, 256, kGrey, kRed, 0},
     .probes = {{0x7400000, kRom}, {0x3401000, 0xFF}, {0x3000000, 0}, {0x3100000, 0xFF}},
     .boot_overlay = true},
};

class Skeleton : public testing::TestWithParam<Case> {
protected:
    const Case& row = GetParam();
    // Members are initialised in the order they are declared, so the row must stay above the
    // owner, and the owner above the reference to it.
    const std::unique_ptr<skeleton::Machine> owner = row.make();
    skeleton::Machine& machine = *owner;
    std::string err;

    // Turns the machine off first, because a ROM is refused while it is on, so a test may call
    // this again and again. A failed assertion leaves only this function, not the test.
    void boot(ByteView rom) {
        machine.power_off();
        ASSERT_TRUE(machine.insert_rom_bytes(rom, "test", err)) << err;
        machine.power_on();
    }
    // The console text has no line ends, so row n starts at n * cols: row 6 of an 80-column
    // machine starts at 480.
    std::string line(int n) const {
        return machine.console.console_text.substr(n * row.cols, row.cols);
    }
};

TEST_P(Skeleton, TheDemoShowsItsBannerAndEchoes) {
    machine.use_demo_firmware();
    machine.power_on();
    // The echo starts on row 7. One full row of x fills it and pushes "hi" to row 8, and no key
    // may be lost although all come before the first frame.
    for (const char c : std::string(row.cols, 'x') + "hi") {
        machine.set_key_ascii(c, true);
        machine.set_key_ascii(c, false);
    }
    machine.run_frame();
    EXPECT_THAT(line(0), HasSubstr("-STYLE DEMO"));
    EXPECT_THAT(line(6), StartsWith("TYPE TO ECHO: "));
    EXPECT_THAT(line(8), StartsWith("hi "));

    const std::string text = machine.screen_text();
    EXPECT_THAT(text, StartsWith(row.name +
                                 " frames=1 pc=000000 steps=0 rom=built-in demo firmware (ours)\n" +
                                 line(0) + "\n"));
    // One line end for the status line and one for each console row.
    EXPECT_EQ(std::ranges::count(text, '\n'), 1 + row.rows);

    const ScreenFrame frame = machine.frame();
    ASSERT_EQ(frame.width, 8 * row.cols);
    ASSERT_EQ(frame.height, 8 * row.rows);
    EXPECT_EQ(test::count_pixels(frame, 0x0000FF), 12 * row.cols);
    // The console's white corner is how a later test tells it from a picture drawn by a ROM.
    EXPECT_EQ(frame.pixels.back(), 0xFFFFFFu);
}

TEST_P(Skeleton, TheDemoEchoesEveryKeyAsTypedHoweverItComes) {
    const std::string blank(row.cols, ' ');
    for (const test::Typist& typist : test::kTypists) {
        SCOPED_TRACE(typist.name);
        machine.use_demo_firmware();
        // Starts the console afresh, so each typist's text lands on row 7 again.
        machine.power_on();
        // The doubled characters, as in "ll" and "1100", would shrink to one if a key were not
        // seen to come up between strokes.
        ASSERT_TRUE(test::type_into(machine, "Hello 2+2 \"ok\" 1100\n(a=b*c-d/e;f,g.h:i<j>k?)~\n",
                                    typist, 0.02));
        EXPECT_EQ(line(7), ("Hello 2+2 \"ok\" 1100" + blank).substr(0, row.cols));
        EXPECT_EQ(line(8), ("(a=b*c-d/e;f,g.h:i<j>k?)~" + blank).substr(0, row.cols));
        EXPECT_EQ(line(9), blank);
    }
}

// Escape, a control key and the two bytes of an accented letter would show as boxes, and leave
// bytes in the screen's text that no terminal should be sent.
TEST_P(Skeleton, TheConsoleTakesOnlyWhatItShowsAndEditsWith) {
    machine.use_demo_firmware();
    machine.power_on();
    // The backspace takes the q away and the other odd bytes leave no cell behind, so "xyz"
    // remains.
    ASSERT_TRUE(test::type_into(machine, "x\x1B\xC3\xA9\x01\tyq\bz\n", test::kTypists[1], 0.02));
    EXPECT_EQ(line(7), ("xyz" + std::string(row.cols, ' ')).substr(0, row.cols));
    EXPECT_EQ(line(8).find_first_not_of(' '), std::string::npos);
    const std::string text = machine.screen_text();
    EXPECT_TRUE(
        std::ranges::all_of(text, [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
}

// Only the Osborne's ROM can take keys, through its port.
TEST_P(Skeleton, KeysWaitForWhatCanTakeThem) {
    machine.use_demo_firmware();
    machine.power_on();
    machine.set_key_ascii('a', true);
    // A key counts as seen when something has taken it, and the demo does that while a frame runs.
    EXPECT_FALSE(machine.keys_seen());
    machine.run_frame();
    EXPECT_TRUE(machine.keys_seen());

    boot(row.rom);
    machine.set_key_ascii('a', true);
    machine.run_frame();
    // The Osborne's ROM here halts without reading the port, so its key stays unseen. The others
    // report it seen, or a typist would wait for ever. The string_view makes this compare text,
    // not pointers.
    EXPECT_EQ(machine.keys_seen(), row.id != std::string_view("osborne"));
}

TEST_P(Skeleton, ARomDrawsAndHaltsWithEitherRamSize) {
    // The first pass uses the size the machine was built with, and the end of each pass switches
    // to the other.
    for (const int ram_kb : {row.ram_kb, row.other_ram_kb}) {
        EXPECT_EQ(machine.ram.size(), ram_kb * 1024u);
        boot(row.rom);
        EXPECT_EQ(machine.frame().pixels.back(), 0xFFFFFFu) << "the console, until it has run";
        machine.run_frame();
        EXPECT_THAT(line(row.rows - 2), StartsWith(row.halted_row));

        const ScreenFrame frame = machine.frame();
        ASSERT_EQ(frame.width, row.picture.width);
        ASSERT_EQ(frame.height, row.picture.height);
        EXPECT_EQ(frame.pixels.front(), row.picture.first);
        EXPECT_EQ(frame.pixels.back(), row.picture.last);
        EXPECT_EQ(frame.at(frame.width - 2, frame.height - 1), row.picture.background);

        // The RAM size changes only while the power is off.
        machine.power_off();
        machine.cycle_ram();
    }
    // Two switches lead back to the first size.
    EXPECT_EQ(machine.status, base::format("RAM %dK", row.ram_kb));
}

TEST_P(Skeleton, TheMemoryMap) {
    boot(Bytes(4096, kRom));
    for (const auto [address, value] : row.probes) {
        EXPECT_EQ(machine.mem_read(address), value) << std::hex << address;
    }
    const u32 ram_top = row.ram_start + row.ram_kb * 1024 - 1;
    // Lands in the last byte of RAM and does not lift the ROM from the bottom, as the next read
    // shows.
    machine.mem_write(ram_top, 0x11);
    EXPECT_EQ(machine.ram.back(), 0x11);

    const u8 after_reset = row.boot_overlay ? kRom : 0;
    EXPECT_EQ(machine.mem_read(row.ram_start), after_reset);
    // Still within the 4K that the ROM covers, so this write uncovers the RAM below it.
    machine.mem_write(row.ram_start + 0xFFF, 0x22);
    EXPECT_EQ(machine.mem_read(row.ram_start), 0);
    EXPECT_EQ(machine.mem_read(row.ram_start + 0xFFF), 0x22);

    // Brings the ROM back to the bottom and clears the RAM, the 0x11 at its top included.
    machine.reset();
    EXPECT_EQ(machine.mem_read(row.ram_start), after_reset);
    EXPECT_EQ(machine.mem_read(ram_top), 0);
}

TEST_P(Skeleton, RomsUpToTheLimitAreTaken) {
    const std::size_t limit = row.rom_limit_kb * 1024;
    test::TempDir dir;
    // The nearest sizes outside the range on either side. A refused file must leave the demo in
    // place.
    for (const std::size_t size : {std::size_t{0}, limit + 1}) {
        EXPECT_FALSE(machine.insert_rom_file(dir.write("bad", Bytes(size)), err));
        EXPECT_EQ(err, row.name + base::format(" ROM must be 1..%dK bytes", row.rom_limit_kb));
    }
    EXPECT_TRUE(machine.demo);
    EXPECT_TRUE(machine.insert_rom_file(dir.write("good", Bytes(limit)), err));
    EXPECT_FALSE(machine.demo);
}

// Random code soon halts, so each round is a new start.
TEST_P(Skeleton, RandomRomsNeverFaultTheHost) {
    // A fixed seed gives the same ROMs on each run, so a failure can be repeated.
    std::mt19937 random(816);
    machine.insert_demo_disk(err);
    for (int round = 0; round < 12; ++round) {
        // The first four rounds give 1, 3, 5 and 7 bytes, too few for the two 68000 vectors.
        Bytes rom = test::random_bytes(random, round < 4 ? 2 * round + 1 : 4096);
        // A 68000 would start far from its ROM: give it the working ROM's vectors.
        if (round >= 4 && dynamic_cast<skeleton::Machine68000*>(&machine)) {
            std::copy_n(row.rom.begin(), 8, rom.begin());
        }
        boot(rom);
        machine.run_frame();
        EXPECT_GT(machine.step_count, 0u);
    }
    EXPECT_FALSE(machine.frame().empty());
}

// Every store begins and ends on a multiple of 4K, where a slip by one would leave it.
TEST_P(Skeleton, WritesAnywhereLeaveTheRomAlone) {
    const Bytes rom(row.rom_limit_kb * 1024, kRom);
    boot(rom);
    // Covers 64 MB. At edge 0 the address below wraps to 0xFFFFFFFF, which tries the very top as
    // well.
    for (u32 edge = 0; edge <= 1 << 26; edge += 4096) {
        for (const u32 address : {edge - 1, edge}) {
            machine.mem_write(address, 0x33);
            ASSERT_THAT(machine.mem_read(address), testing::AnyOf(0x33, kRom, 0x00, 0xFF));
        }
    }
    // Compared inside EXPECT_TRUE so that a failure does not print up to 2 MB of bytes.
    EXPECT_TRUE(machine.rom == rom);
}

INSTANTIATE_TEST_SUITE_P(, Skeleton, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.id; });

}  // namespace
