// What is the same in all eight, tried on one, and what a single machine has to itself.

#include "panel/machines/atarist/machine.h"

#include <gmock/gmock.h>

#include "base/assembler.h"
#include "base/text.h"
#include "panel/machines/iigs/machine.h"
#include "panel/machines/osborne/machine.h"
#include "tests/support/files.h"

namespace {

using testing::StartsWith;

// Checks the console by itself on screens of a few cells, then takes single machines through
// inserting a ROM, power and frames. These tests fix when firmware and RAM may change and how many
// instructions a frame runs. The rest cover where a ROM starts, how a ROM file is looked up, and a
// ROM that reads keys and writes a sector through ports.
static_assert(panel::PlainMachine<iigs::Machine> && panel::PlainMachine<atarist::Machine>);

// Does not turn the power off, so it needs a machine that is off, as a new one is.
void boot(skeleton::Machine& machine, ByteView rom) {
    std::string err;
    ASSERT_TRUE(machine.insert_rom_bytes(rom, "test", err)) << err;
    machine.power_on();
}

TEST(Console, EchoesLikeAGlassTeletype) {
    // Three columns by two rows. Filling the last cell scrolls at once, so "abcdef" leaves "def"
    // on top. After "abc" the cursor is already on the next row, where a backspace has nothing to
    // erase.
    constexpr std::pair<std::string_view, const char*> kCases[] = {
        {"abcd", "abc\nd  \n"},
        {"a\rb", "a  \nb  \n"},
        {"a\nb\nc", "b  \nc  \n"},
        {"abcdef", "def\n   \n"},
        {"abc\b\x7F", "abc\n   \n"},
        {"ab\b\x7F"
         "c",
         "c  \n   \n"},
    };
    for (const auto& [typed, shown] : kCases) {
        skeleton::Console console{3, 2, 0};
        for (const char c : typed) console.echo(c);
        EXPECT_EQ(console.lines(), shown) << typed;
    }
}

TEST(Console, CutsLongRowsAndPlacesGlyphsInTheirCells) {
    skeleton::Console console{2, 2, 0};
    console.write_row(0, " LL");
    EXPECT_EQ(console.lines(), " L\n  \n");
    const ScreenFrame frame = console.picture();
    std::string foot;
    // The second cell spans x from 8 to 15, and y = 6 crosses the foot of the L. A string shows
    // the whole shape if it fails.
    for (int x = 8; x < 16; ++x) foot += frame.at(x, 6) ? '#' : '.';
    EXPECT_EQ(foot, ".#####..");
    EXPECT_EQ(frame.at(9, 0), console.console_fg);
    EXPECT_EQ(frame.at(9, 7), 0u);
}

TEST(SkeletonMachine, FirmwareChangesOnlyWhileOff) {
    iigs::Machine machine;
    std::string err;
    EXPECT_FALSE(machine.use_bundled_rom(err));
    EXPECT_EQ(
        err, "no free ROM bundled for Apple IIgs (licence-checked, link-list only); demo firmware");

    boot(machine, base::as_bytes("abc"));
    // The checksum is the sum of the bytes: 0x61 + 0x62 + 0x63 = 0x126.
    const std::string name = "test (3 bytes, checksum 00000126, executed by CPU core, IO subset)";
    EXPECT_FALSE(machine.insert_rom_bytes(Bytes(1), "other", err));
    EXPECT_EQ(err, "power off before inserting a ROM");
    machine.cycle_ram();
    EXPECT_EQ(machine.status, "power off to change RAM");
    EXPECT_EQ(machine.ram_kb, 1024);

    machine.power_off();
    machine.run_frame();
    EXPECT_EQ(machine.frame_count, 0u);
    machine.use_demo_firmware();
    machine.power_on();
    machine.run_frame();
    // The demo runs no CPU instructions, and choosing it leaves the inserted ROM's name as it was.
    EXPECT_EQ(machine.step_count, 0u);
    EXPECT_EQ(machine.rom_name, name);

    machine.power_off();
    machine.insert_rom_bytes(Bytes(1), std::string(400, 'x'), err);
    // A long name is cut, and the cut takes the size and checksum after it too.
    EXPECT_EQ(machine.rom_name.size(), 319u);
}

TEST(SkeletonMachine, AFrameIsABudgetOfInstructions) {
    iigs::Machine machine;
    // Branches to itself: the offset of -2 counts from the next instruction. It never halts, so
    // the budget alone ends the frame.
    boot(machine, Bytes{0x80, 0xFE});  // bra *
    machine.run_frame();
    EXPECT_EQ(machine.step_count, 25'000u);
    machine.fast = true;
    machine.run_frame();
    // The fast frame adds 200,000 steps, eight times the usual 25,000.
    EXPECT_EQ(machine.step_count, 225'000u);
}

TEST(SkeletonMachine, AHaltedCoreIsSteppedOnceAFrameUnlessItIsA68000) {
    iigs::Machine apple;
    boot(apple, Bytes{0xDB});  // stp
    atarist::Machine atari;
    // The stack pointer is 0 and the program counter 0xFC0008, the illegal instruction right
    // behind the two vectors.
    boot(atari, Bytes{0, 0, 0, 0, 0x00, 0xFC, 0x00, 0x08, 0x4A, 0xFC});  // illegal
    for (int frame = 0; frame < 3; ++frame) apple.run_frame(), atari.run_frame();
    EXPECT_EQ(apple.step_count, 3u);
    EXPECT_EQ(atari.step_count, 1u);
}

TEST(AppleIigs, ARomOfWholeBanksStartsAtItsLastVector) {
    for (const u32 banks : {1, 2, 4}) {
        Bytes rom(banks << 16);
        // The reset vector is at 0xFFFC of the last bank, low byte first, so these two bytes give
        // 0x1234.
        rom.end()[-4] = 0x34;
        rom.end()[-3] = 0x12;
        iigs::Machine machine;
        boot(machine, rom);
        // The first bank is at 0xFC0000. One bank starts at 0xFC1234, two at 0xFD1234 and four at
        // 0xFF1234.
        EXPECT_EQ(machine.cpu_pc(), 0xFB1234 + (banks << 16));
    }
}

TEST(AppleIigs, ResetClearsThePicture) {
    iigs::Machine machine;
    machine.mem_write(0xE19FFF, 0x77);
    EXPECT_EQ(machine.mem_read(0xE19FFF), 0x77);
    machine.reset();
    EXPECT_EQ(machine.mem_read(0xE19FFF), 0);
}

TEST(AtariSt, AShortRomTakesItsVectorsFromTheBus) {
    atarist::Machine machine;
    // The ROM ends halfway through the program counter. The bus supplies zeros for the rest, which
    // makes 0x00FC0000.
    boot(machine, Bytes{0x00, 0x01, 0x02, 0x04, 0x00, 0xFC});
    EXPECT_EQ(machine.cpu.a[7], 0x010204u);
    EXPECT_EQ(machine.cpu.pc, 0xFC0000u);
}

TEST(AtariSt, LooksForItsFreeRom) {
    test::TempDir dir;
    // The ROM is looked up by a relative path, so the test moves into an empty directory. Declared
    // after it, this leaves the directory before it is removed.
    test::WorkingDirectory inside(dir.path());
    atarist::Machine machine;
    std::string err;

    EXPECT_FALSE(machine.use_bundled_rom(err));
    EXPECT_EQ(err, "bundled free ROM not found; demo firmware");
    dir.write("rom/etos192uk.img", "");
    EXPECT_FALSE(machine.use_bundled_rom(err));
    EXPECT_EQ(err, "rom/etos192uk.img is empty; demo firmware");
    dir.write("rom/etos192uk.img", Bytes(512 * 1024 + 1));
    EXPECT_FALSE(machine.use_bundled_rom(err));
    EXPECT_EQ(err, "rom/etos192uk.img is too large (more than 524288 bytes); demo firmware");
    // None of the three refusals replaced the demo.
    EXPECT_TRUE(machine.demo);

    dir.write("rom/etos192uk.img", Bytes(16));
    EXPECT_TRUE(machine.use_bundled_rom(err));
    EXPECT_THAT(machine.rom_name, StartsWith("EmuTOS 1.4 192K UK (GPL-2.0, bundled) (16 bytes"));
}

constexpr void port_exercise(base::Assembler& a) {
    a(0xDB, 0x01);  // in   a,($01)
    a(0x57);        // ld   d,a
    a(0xDB, 0x01);  // in   a,($01)
    a(0x5F);        // ld   e,a
    a(0x3E, 2);     // ld   a,2
    a(0xD3, 0xD2);  // out  ($D2),a   the sector that counts from 0 to 255
    a(0xDB, 0xD3);  // in   a,($D3)
    a(0xDB, 0xD0);  // in   a,($D0)
    a(0x67);        // ld   h,a
    a(0xDB, 0xD4);  // in   a,($D4)
    a(0x6F);        // ld   l,a
    // The reads above have moved two bytes into the sector, so 254 writes fill offsets 2 to 255.
    a(0x06, 254);   // ld   b,254
    a(0x7A);        // ld   a,d
    a.label("fill");
    a(0xD3, 0xD3);            // out  ($D3),a
    a(0x10, a.rel8("fill"));  // djnz fill
    a(0x76);                  // halt
}

TEST(Osborne, ARomReachesTheKeysAndTheDisk) {
    osborne::Machine machine;
    std::string err;
    ASSERT_TRUE(machine.insert_demo_disk(err));
    boot(machine, base::assemble<port_exercise>());
    machine.set_key_ascii('K', true);
    EXPECT_FALSE(machine.keys_seen());
    machine.run_frame();
    EXPECT_TRUE(machine.keys_seen());
    // The second read of the port gives 0xFF although the key is still down: a press is handed
    // over once.
    EXPECT_EQ(machine.cpu.de, 'K' << 8 | 0xFF);
    EXPECT_EQ(machine.cpu.hl, 0x01FF);

    Bytes sector(256), expected(256, 'K');
    // The first two bytes keep their count, and the key fills the rest.
    expected[0] = 0, expected[1] = 1;
    machine.disk.read_sector(0, 0, 2, sector.data());
    EXPECT_EQ(sector, expected);
}

}  // namespace
