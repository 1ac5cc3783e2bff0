/*
 * Runs a whole C64 for a number of frames and checks what its memory, status line, text screen or
 * picture then shows. The usual order is to load ROMs or insert media, power on, poke, run and
 * peek. Pokes and peeks use the CPU's bus, so banking and the I/O area act on them as on a
 * program, while machine.ram gives the memory underneath. Without ROMs the machine runs a demo,
 * and the interrupt tests put their own program in its place.
 */
#include <gmock/gmock.h>

#include "single/c64/video.h"
#include "tests/support/files.h"

namespace {

using testing::Contains, testing::StartsWith;

struct C64 : testing::Test {
    c64::Machine machine;
    test::TempDir dir;
    std::string err;

    u8 peek(u16 address) { return machine.cpu.read(address); }
    void poke(u16 address, u8 value) { machine.cpu.write(address, value); }
    // Writes to successive addresses, so one call can set neighbouring registers. The address is
    // 16 bits wide and wraps from 0xFFFF to 0.
    void poke(u16 address, const Bytes& bytes) {
        for (const u8 byte : bytes) poke(address++, byte);
    }
    void run(int frames) {
        while (frames-- > 0) machine.run_frame();
    }
    void load_rom(const std::string& slot, const Bytes& image) {
        ASSERT_TRUE(machine.load_rom_file(slot, dir.write(slot, image), err)) << err;
    }
    void load_open_roms() {
        const std::string roms = test::source_dir() + "/rom/open-roms/";
        ASSERT_TRUE(machine.load_rom_file("basic", roms + "basic_generic.rom", err)) << err;
        ASSERT_TRUE(machine.load_rom_file("kernal", roms + "kernal_generic.rom", err)) << err;
        ASSERT_TRUE(machine.load_rom_file("chargen", roms + "chargen_openroms.rom", err)) << err;
    }

    /// Idles with interrupts allowed. The handler of `vector` does `acknowledge` and counts in $02.
    void idle_with_handler(u16 vector, const Bytes& acknowledge) {
        // Power-on has to come first, as the pokes below replace what it sets up. Execution is
        // expected to begin at $C000.
        machine.power_on();
        poke(0xC000, {0x58, 0x4C, 0x01, 0xC0});  // cli; jmp *
        poke(0xC100, acknowledge);
        poke(0xC100 + acknowledge.size(), {0xE6, 0x02, 0x40});  // inc $02; rti
        // The vector holds $C100, low byte first.
        poke(vector, {0x00, 0xC1});
        poke(0x02, 0);
    }
};

TEST_F(C64, OpenRomsBootToReadyAndAnswerAPrint) {
    load_open_roms();
    machine.power_on();
    EXPECT_EQ(machine.status, "booting ROMs");
    EXPECT_EQ(machine.rom_info(), "ROMs: BASIC KERNAL CHARGEN");
    run(60);
    EXPECT_THAT(machine.text_screen(), Contains(StartsWith("READY.")));

    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    const std::string signs = "+-./:;=@,*!#$%&'()<>?[]";
    // The x and the backspace test correction while typing. The typed lines begin with PRINT, so a
    // row that starts with the bare text can only be the output.
    machine.type_queue = "prinx\bt \"" + text + "\"\nprint \"" + signs + "\"\n";
    // A key takes seven frames, four down and three up; ten more leave time for the answer.
    run(7 * machine.type_queue.size() + 10);
    EXPECT_THAT(machine.text_screen(), Contains(StartsWith(text)));
    EXPECT_THAT(machine.text_screen(), Contains(StartsWith(signs)));
}

TEST_F(C64, OpenRomsCursorBlinksAtTheKernalsSteadyRate) {
    load_open_roms();
    machine.power_on();
    run(60);

    // The middle of the cursor's cell, in frames as the desk draws them, with its own phase.
    std::vector<int> turns{0};
    // Each entry of turns is the length of one run of equal samples: dark, dark, lit gives 2, 1.
    // The starting -1 keeps the first sample from opening a second run. The blink argument changes
    // every 30 frames and must not disturb the KERNAL's own rhythm.
    for (int frame = 0, was_lit = -1; frame < 300; ++frame, run(1)) {
        const c64disp::Frame picture = c64disp::render(machine, frame / 30 % 2 == 0);
        const int x = c64disp::kWindow.x + 8 * machine.ram[0xD3] + 3;
        const int y = c64disp::kWindow.y + 8 * machine.ram[0xD6] + 3;
        const int lit = picture.at(x, y) != c64disp::palette[machine.vic.background[0]];
        if (lit != was_lit && was_lit != -1) turns.push_back(0);
        was_lit = lit;
        ++turns.back();
    }
    // The first and the last turn are cut short by the window.
    ASSERT_GE(turns.size(), 10u);
    const auto [shortest, longest] =
        std::ranges::minmax(std::span(turns).subspan(1, turns.size() - 2));
    EXPECT_LE(longest - shortest, 1) << testing::PrintToString(turns);
}

TEST_F(C64, TypedKeysDoNotRepeatInFastMode) {
    load_open_roms();
    machine.fast = true;
    machine.power_on();
    // A fast frame runs about two million cycles, some hundred ordinary frames, which is ample
    // time for a held key to repeat. The blank expected after the B rules out a second B.
    machine.type_queue = "a b";
    run(15);
    EXPECT_THAT(machine.text_screen(), Contains(StartsWith("A B ")));
}

TEST_F(C64, StagedProgramSurvivesTheBootAndRuns) {
    load_open_roms();
    // lda #42; sta $0400; rts
    const Bytes program = {0x00, 0xC0, 0xA9, 0x2A, 0x8D, 0x00, 0x04, 0x60};
    ASSERT_TRUE(machine.insert_media(dir.write("star.PRG", program), err));
    machine.power_on();
    EXPECT_EQ(machine.status, "PRG staged at $c000");
    run(60);
    // 49152 is $C000, the load address in the program's first two bytes. Ten keys take 70 of the
    // 80 frames, and screen code 42 is the asterisk.
    machine.type_queue = "sys 49152\n";
    run(80);
    EXPECT_THAT(machine.text_screen()[0], StartsWith("*"));
}

TEST_F(C64, DemoCountsInItsCornerWhilePowered) {
    // Without power a frame passes no cycles.
    run(1);
    EXPECT_EQ(machine.cpu.cycles, 0u);
    machine.power_on();
    EXPECT_EQ(machine.status, "running PD demo (no ROMs)");
    EXPECT_EQ(machine.rom_info(), "no ROMs (PD demo)");
    EXPECT_EQ(machine.text_screen()[4], "  6510 CORE   VIC TEXT   COLOR RAM      ");
    run(1);
    // The counter is one byte: 2190 leaves 142, and adding '0' makes 190. $07C0 is the first cell
    // of the bottom row.
    EXPECT_EQ(peek(0x07C0), u8('0' + 2190));  // 19,704 cycles at nine a turn
    machine.fast = true;
    run(1);
    // The tolerance is there because instructions are not split, so a frame need not end on the
    // exact cycle.
    EXPECT_NEAR(machine.cpu.cycles, 2'019'704, 20);
}

TEST_F(C64, PortBanksTheRomsAndWritesGoUnderThem) {
    load_rom("basic", Bytes(8192, 'B'));
    load_rom("kernal", Bytes(8192, 'K'));
    load_rom("chargen", Bytes(4096, 'C'));
    // This reaches the I/O register. Port value 0x33 then puts the character ROM at $D400, so the
    // 'r' written there goes to the RAM below and the 'I' survives.
    poke(0xD400, 'I');
    poke(1, 0x33);
    const u16 addresses[] = {0x9FFF, 0xA000, 0xBFFF, 0xC000, 0xD400, 0xE000, 0xFFFF};
    for (const u16 address : addresses) poke(address, 'r');

    const std::pair<u8, std::string> cases[] = {
        {0x37, "rBBrIKK"}, {0x36, "rrrrIKK"}, {0x35, "rrrrIrr"},
        {0x34, "rrrrIrr"}, {0x33, "rBBrCKK"}, {0x30, "rrrrCrr"},
    };
    for (const auto& [port, expected] : cases) {
        poke(1, port);
        std::string seen;
        for (const u16 address : addresses) seen += peek(address);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(peek(1), port);
    }
}

TEST_F(C64, IoAreaReadsBackAsWired) {
    machine.cpu.cycles = 63 * (312 + 300);
    const struct {
        u16 address;
        u8 written, read;
        bool reaches_ram = false;
    } cases[] = {
        {0xD011, 0x1B, 0x9B, true}, {0xD012, 0x05, 300 - 256, true},
        {0xD019, 0x0F, 0x70},       {0xD01A, 0x02, 0xF2, true},
        {0xD020, 0xA5, 0xA5},       {0xD024, 0xA7, 0xA7},
        {0xD02E, 0x12, 0x12, true}, {0xD02F, 0x12, 0xFF, true},
        {0xD41F, 0x34, 0x34},       {0xD420, 0x34, 0xFF, true},
        {0xDBFF, 0xF3, 0x03},       {0xDCF2, 0x56, 0x56},
        {0xDC11, 0x01, 0xFF},       {0xDD10, 0x95, 0x95},
        {0xDE00, 0x78, 0xFF, true},
    };
    // CIA registers repeat every 16 bytes, so $DCF2 stands for $DC02 and $DD10 for $DD00. Colour
    // RAM keeps four bits, so 0xF3 reads as 0x03.
    for (const auto& [address, written, read, reaches_ram] : cases) {
        poke(address, written);
        EXPECT_EQ(peek(address), read) << std::hex << address;
        EXPECT_EQ(machine.ram[address] == written, reaches_ram) << std::hex << address;
    }
    // The low bits of 0x95 written to $DD10 are 01, and they select the bank inverted: 3 - 1 = 2.
    // The colours keep their low nibble.
    EXPECT_EQ(std::tuple(machine.vic_bank, machine.vic.border, machine.vic.background[3]),
              std::tuple(2, 5, 7));
}

TEST_F(C64, TypedKeysAreDownForFourFramesAndUpForThree) {
    machine.power_on();
    // The explicit length keeps the NUL in the string. Neither it nor the tilde has a key, and
    // each uses up one frame with nothing pressed.
    machine.type_queue = std::string("a~\0!", 4);
    Bytes column_1;
    // Columns are selected by a zero bit, here column 1, and a pressed key pulls its row bit low:
    // A is row 2, giving 0xFB, and SHIFT is row 7, giving 0x7F.
    poke(0xDC00, 0xFD);
    for (int frame = 0; frame < 10; ++frame) {
        run(1);
        column_1.push_back(peek(0xDC01));
    }
    EXPECT_EQ(column_1, (Bytes{0xFB, 0xFB, 0xFB, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    poke(0xDC00, 0x00);
    EXPECT_EQ(peek(0xDC01), 0x7E);  // SHIFT and 1
}

TEST_F(C64, Cia1InterruptsSixtyTimesASecond) {
    idle_with_handler(0xFFFE, {0xAD, 0x0D, 0xDC});  // lda $DC0D
    run(51);
    // 1,004,904 / 17,046 is 58.95, so 58 interrupts are due. Being so near to 59, the count would
    // notice a period only 14 cycles shorter.
    EXPECT_EQ(peek(0x02), 51 * 19'704 / 17'046);
}

TEST_F(C64, Cia2GivesOneNmiForEachAcknowledgement) {
    // An NMI needs a new edge. With no read of $DD0D the request stays up and the first NMI is the
    // last.
    for (const auto& [acknowledge, count] : {std::pair(Bytes{}, 1), {{0xAD, 0x0D, 0xDD}, 37}}) {
        idle_with_handler(0xFFFA, acknowledge);
        // Replaces the cli, showing that the interrupt-disable flag does not hold back an NMI.
        poke(0xC000, 0x78);  // sei
        poke(0xDD04, 100);   // underflows in every slice
        // The first byte allows timer A's interrupt, and the second lands in $DD0E and starts the
        // timer.
        poke(0xDD0D, {0x81, 0x01});
        run(1);
        EXPECT_EQ(peek(0x02), count);
    }
}

TEST_F(C64, RasterInterruptNeedsASliceToEndOnItsLine) {
    // The first slices end on lines 8 and 16.
    const struct {
        u8 control, line, mask;
        int interrupts, flags;
    } cases[] = {{0x1B, 16, 1, 1, 0xF1},
                 {0x1B, 16, 0, 0, 0x71},
                 {0x1B, 12, 1, 0, 0x70},
                 {0x9B, 16, 1, 0, 0x70}};
    for (const auto& [control, line, mask, interrupts, flags] : cases) {
        // Puts the raster back at the top, so that the slices end on the same lines in each case.
        machine.cpu.cycles = 0;
        idle_with_handler(0xFFFE, {});
        // Silences CIA 1, leaving the raster as the only source of interrupts.
        poke(0xDC0D, 0x7F);
        poke(0xD011, {control, line});
        // Clears old flags, then sets the mask in $D01A. With the mask at 0 the flag still rises,
        // but without bit 7 and without an interrupt.
        poke(0xD019, {0xFF, mask});
        run(1);
        EXPECT_EQ(std::pair(+peek(0x02), +peek(0xD019)), std::pair(interrupts, flags)) << +line;
    }
}

TEST_F(C64, JamShowsInTheStatusAfterEveryFrame) {
    machine.power_on();
    poke(0xC003, 0x02);
    for (int frame = 0; frame < 2; ++frame) {
        // Cleared before each frame, so the message has to be set anew and cannot be left over
        // from the first.
        machine.status.clear();
        run(1);
        EXPECT_EQ(machine.status, "CPU jammed (unofficial opcode) - reset");
    }
}

TEST_F(C64, MediaAreKnownByExtensionAndSize) {
    // The sizes sit on the limits: a .prg needs a byte after its two address bytes, and a .crt
    // more than 64 bytes. 175,531 is 174,848 plus one byte for each of the 683 sectors.
    const struct {
        const char* name;
        int size;
        bool accepted;
    } cases[] = {
        {"a.prg", 2, false},      {"a.prg", 3, true},        {"a.crt", 64, false},
        {"a.crt", 65, true},      {"a.bin", 174'848, false}, {"a.d64", 174'000, false},
        {"a.d64", 196'608, true}, {"a.d64", 175'531, true},  {"a.D64", 174'848, true},
    };
    for (const auto& [name, size, accepted] : cases) {
        EXPECT_EQ(machine.insert_media(dir.write(name, Bytes(size)), err), accepted)
            << name << size;
    }
    // This comes from the 174,000-byte image, the last one refused; the accepted files after it
    // leave err as it was.
    EXPECT_EQ(err, "expected .vdk, .d64 (174848), .prg or .crt");

    ASSERT_TRUE(machine.insert_media(dir.write("a.vdk", rigmedia::wrap_vdk(2, 1, Bytes(9))), err));
    machine.power_on();
    EXPECT_EQ(machine.status, "running PD demo (no ROMs) + media VDK type=1 payload=9 bytes");
}

TEST_F(C64, StagingStopsAtTheTopOfMemory) {
    // Loads at $FFFE, so only 1 and 2 fit. The 3 must neither wrap round to address 0 nor spill
    // into the BASIC ROM image.
    ASSERT_TRUE(machine.insert_media(dir.write("a.prg", Bytes{0xFE, 0xFF, 1, 2, 3}), err));
    machine.power_on();
    EXPECT_EQ(std::tuple(peek(0xFFFE), peek(0xFFFF), peek(0), machine.basic_rom[0]),
              std::tuple(1, 2, 0x20, 0));
}

TEST_F(C64, RefusedRomsLeaveTheirSocketsEmpty) {
    const std::string path = dir.write("rom", Bytes(4096));
    for (const std::string slot : {"basic", "kernal", "dos"}) {
        EXPECT_FALSE(machine.load_rom_file(slot, path, err));
        EXPECT_EQ(err, slot + " ROM wrong size: 4096");
    }
    EXPECT_FALSE(machine.load_rom_file("basic", dir.path(), err));
    EXPECT_EQ(err, "cannot open ROM " + dir.path());
    EXPECT_TRUE(machine.load_rom_file("chargen", path, err));
    // The same 4096-byte file suits the character ROM, and the refused slots are not listed.
    EXPECT_EQ(machine.rom_info(), "ROMs: CHARGEN");
}

TEST_F(C64, RandomRomsAndRegistersNeverFaultTheHost) {
    std::mt19937 random(64);
    for (int round = 0; round < 60; ++round) {
        load_rom("kernal", test::random_bytes(random, 8192));
        // Earlier rounds draw with the built-in glyphs, later ones with this ROM.
        if (round == 30) load_rom("chargen", test::random_bytes(random, 4096));
        poke(0, test::random_bytes(random, 0x10000));
        poke(1, 0x37);
        machine.power_on();
        // Done after power-on, which would otherwise set registers again over the random values.
        poke(0xD000, test::random_bytes(random, 0x1000));
        for (int address = 0xD000; address < 0xE000; ++address) peek(address);
        for (int frame = 0; frame < 50; ++frame) {
            // Random code jams within a few instructions, and would never get far in frames alone.
            for (int step = 0; step < 100; ++step) {
                machine.cpu.step();
                machine.cpu.jammed = false;
            }
            machine.type_queue += static_cast<char>(random());
            run(1);
        }
        EXPECT_EQ(c64disp::render(machine, true).width, 384);
        EXPECT_EQ(machine.text_screen().size(), 25u);
    }
}

}  // namespace
