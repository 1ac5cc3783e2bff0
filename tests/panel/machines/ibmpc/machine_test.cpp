#include "panel/machines/ibmpc/machine.h"

#include <gmock/gmock.h>

#include "base/assembler.h"
#include "tests/support/files.h"

namespace {

using testing::ElementsAre;

constexpr u32 kCga = 0xB8000;
constexpr u16 kTicks = 0x500, kCodes = 0x600;

/// Sets the stack and the log's pointer, and points vectors at handlers in the listing.
constexpr void start_logging(base::Assembler& a,
                             std::initializer_list<std::pair<int, std::string_view>> handlers) {
    a.label("start");
    a(0xBC, a.le16(0x1000));  // mov  sp,$1000
    a(0xBF, a.le16(kCodes));  // mov  di,codes
    for (const auto& [vector, handler] : handlers) {
        a(0xC7, 0x06, a.le16(vector * 4), a.le16(handler));  // mov  word [vector*4],handler
        a(0x8C, 0x0E, a.le16(vector * 4 + 2));               // mov  [vector*4+2],cs
    }
}

/// Like a BIOS, it lets interrupts in while it handles a key.
constexpr void key_logger(base::Assembler& a) {
    a.origin(0xFF80);
    start_logging(a, {{8, "tick"}, {9, "key"}});
    a(0xB0, 0xFC);  // mov  al,$FC
    a(0xE6, 0x21);  // out  $21,al
    a(0xFB);        // sti
    a.label("idle");
    a(0xF4);                  // hlt
    a(0xEB, a.rel8("idle"));  // jmp  idle
    a.label("tick");
    a(0xFE, 0x06, a.le16(kTicks));  // inc  byte [ticks]
    a(0xCF);                        // iret
    a.label("key");
    a(0xFB);        // sti
    a(0x50);        // push ax
    a(0xE4, 0x60);  // in   al,$60
    a(0xB1, 100);   // mov  cl,100
    a.label("think");
    a(0xE2, a.rel8("think"));  // loop think
    a(0xAA);                   // stosb
    a(0x58);                   // pop  ax
    a(0xCF);                   // iret
    while (a.here() < 0xFFF0) a(0x90);
    a(0xEB, a.rel8("start"));  // jmp  start
    while (a.here() < 0x10000) a(0x90);
}

/// Asks the floppy controller for its interrupt three times, holding the request up in two ways: by
/// the mask, and by interrupts being off until the timer's request has overtaken it. Each handler
/// logs its vector.
constexpr void floppy_waiter(base::Assembler& a) {
    a.origin(0xFF00);
    start_logging(a, {{8, "tick"}, {0x0E, "floppy"}});
    a(0xBA, a.le16(0x3F2));                                   // mov  dx,$3F2
    a(0xB0, 0x00, 0xEE);                                      // mov  al,0 / out dx,al
    a(0xB0, 0x0C, 0xEE);                                      // mov  al,$0C / out dx,al
    a(0xFB);                                                  // sti
    a(0xB0, 0xBF, 0xE6, 0x21);                                // mov  al,$BF / out $21,al
    a(0xBA, a.le16(0x3F5));                                   // mov  dx,$3F5
    a(0xB0, 0x07, 0xEE, 0xB0, 0x00, 0xEE);                    // recalibrate drive 0
    a(0xFA);                                                  // cli
    a(0xB0, 0xBE, 0xE6, 0x21);                                // mov  al,$BE / out $21,al
    a(0xB0, 0x0F, 0xEE, 0xB0, 0x00, 0xEE, 0xB0, 0x05, 0xEE);  // seek drive 0 to 5
    a(0xB9, a.le16(0xFFFF));                                  // mov  cx,$FFFF
    a.label("wait");
    a(0xE2, a.rel8("wait"));  // loop wait
    a(0xFB);                  // sti
    a.label("idle");
    a(0xF4);                  // hlt
    a(0xEB, a.rel8("idle"));  // jmp  idle
    a.label("tick");
    a(0x50, 0xB0, 0x08);     // push ax / mov al,8
    a(0xEB, a.rel8("log"));  // jmp  log
    a.label("floppy");
    a(0x50, 0xB0, 0x0E);  // push ax / mov al,$E
    a.label("log");
    a(0xAA);                    // stosb
    a(0xB0, 0x20, 0xE6, 0x20);  // mov  al,$20 / out $20,al
    a(0x58, 0xCF);              // pop  ax / iret
    while (a.here() < 0xFFF0) a(0x90);
    a(0xEA, a.le16("start"), a.le16(0xF000));  // jmp  $F000:start
    while (a.here() < 0x10000) a(0x90);
}

class IbmPc : public testing::Test {
protected:
    ibmpc::Machine pc;

    void boot(ByteView rom) {
        pc.power_off();
        std::string err;
        ASSERT_TRUE(pc.insert_rom_bytes(rom, "test", err)) << err;
        pc.power_on();
    }
    void boot_key_logger() {
        boot(base::assemble<key_logger>());
        pc.run_frame();
    }
    Bytes logged_codes() const { return {&pc.ram[kCodes], &pc.ram[pc.cpu.regs[i8088::di]]}; }
    void type(std::string_view text) {
        for (const char c : text) {
            pc.set_key_ascii(c, true);
            pc.set_key_ascii(c, false);
        }
    }
};

TEST_F(IbmPc, MemoryMap) {
    Bytes rom(4096);
    rom[0xFF0] = 0x42;
    boot(rom);
    const std::pair<u32, u8> after_writing_7[] = {
        {0x9FFFF, 7},    {0xA0000, 0xFF}, {0xB7FFF, 0xFF}, {0xB8000, 7},
        {0xBBFFF, 7},    {0xBC000, 0xFF}, {0xEFFFF, 0xFF}, {0xFE000, 0xFF},
        {0xFF000, 0x00}, {0xFFFF0, 0x42}, {0xF1FF0, 0x42}, {0x100010, 7},
    };
    for (const auto& [address, value] : after_writing_7) {
        pc.write_mem(address, 7);
        EXPECT_EQ(pc.read_mem(address), value) << std::hex << address;
    }
    EXPECT_EQ(pc.ram[0x10], 7);
}

TEST_F(IbmPc, AFreeBiosFromRomStartsInItsLastSixteenBytes) {
    const test::TempDir directory;
    const test::WorkingDirectory inside(directory.path());
    Bytes bios = {0xB0, 'G', 0xA2, 0x00, 0x05, 0xF4};  // mov al,'G'; mov [$500],al; hlt
    bios.resize(16, 0x90);
    directory.write("rom/glabios5150.rom", bios);
    std::string err;
    ASSERT_TRUE(pc.use_bundled_rom(err)) << err;
    pc.power_on();
    EXPECT_EQ(pc.status, "running GLaBIOS 0.4.2 PC 5150 (GPL-3.0, bundled)");
    pc.run_frame();
    EXPECT_EQ(pc.ram[0x500], 'G');
    EXPECT_TRUE(pc.cpu.halted);
    EXPECT_EQ(pc.read_mem(0xFFFEF), 0xFF);
}

TEST_F(IbmPc, PortDialogues) {
    enum Way { in, out };
    struct Access {
        Way way;
        u16 port;
        u8 value;
    };
    // clang-format off
    const std::pair<const char*, std::vector<Access>> dialogues[] = {
        {"DMA words", {{out, 3, 0x34}, {out, 3, 0x12}, {in, 3, 0x34}, {out, 0x0C, 0}, {in, 3, 0x34},
                       {in, 0x0B, 0x12}, {in, 2, 0}, {in, 8, 0}}},
        {"DMA masks", {{in, 0x0F, 0x0F}, {out, 0x0A, 2}, {in, 0x0F, 0x0B}, {out, 0x0E, 0},
                       {out, 0x0A, 5}, {in, 0x0F, 2}, {out, 0x0D, 0}, {in, 0x0F, 0x0F}}},
        {"DMA refresh", {{out, 0x0B, 0x58}, {out, 1, 0xFF}, {out, 1, 0xFF}, {out, 0x0A, 0},
                         {in, 8, 0}, {out, 0x0A, 4}, {out, 0, 0}, {out, 0, 0}, {in, 8, 0},
                         {out, 0x0A, 0}, {in, 8, 1}, {in, 8, 0}, {out, 0x0A, 4}, {out, 0x0A, 0},
                         {in, 8, 1}, {out, 0x0D, 0}, {in, 8, 0}, {out, 0x0E, 0}, {in, 8, 1}}},
        {"DMA pages", {{out, 0x81, 9}, {in, 0x89, 9}, {in, 0x90, 0xFF}}},
        {"PIC", {{in, 0x21, 0xFF}, {out, 0x20, 0x13}, {out, 0x21, 8}, {in, 0x21, 8}, {in, 0x20, 0}}},
        {"switches", {{in, 0x62, 0x0F}, {out, 0x61, 0x84}, {in, 0x60, 0x2F}, {in, 0x62, 2},
                      {in, 0x61, 0x84}}},
        {"keyboard reset, once for each ICW1",
         {{in, 0x64, 0x10}, {out, 0x61, 0xC0}, {in, 0x64, 0x11}, {in, 0x60, 0x2F}, {out, 0x61, 0x40},
          {in, 0x60, 0xAA}, {in, 0x60, 0}, {out, 0x61, 0}, {out, 0x61, 0x40}, {in, 0x64, 0x10},
          {out, 0x20, 0x13}, {out, 0x61, 0}, {out, 0x61, 0x40}, {in, 0x60, 0xAA}}},
        {"CRTC", {{out, 0x3D4, 14}, {out, 0x3D5, 0x12}, {out, 0x3D4, 18}, {out, 0x3D5, 1},
                  {in, 0x3D5, 0xFF}, {out, 0x3D4, 0}, {in, 0x3D5, 0}, {out, 0x3D4, 14},
                  {in, 0x3D5, 0x12}}},
        {"sense interrupt", {{out, 0x3F5, 8}, {in, 0x3F4, 0xD0}, {in, 0x3F5, 0xC0}, {in, 0x3F4, 0xD0},
                             {in, 0x3F5, 0}, {in, 0x3F5, 0xFF}, {in, 0x3F4, 0x80}}},
        {"specify, seek, sense", {{out, 0x3F5, 3}, {out, 0x3F5, 8}, {out, 0x3F5, 8}, {out, 0x3F5, 0x0F},
                                  {out, 0x3F5, 0}, {out, 0x3F5, 9}, {in, 0x3F4, 0x80},
                                  {in, 0x3F5, 0xFF}, {out, 0x3F5, 8}, {in, 0x3F5, 0x20},
                                  {in, 0x3F5, 9}, {out, 0x3F5, 8}, {in, 0x3F5, 0xC0}, {in, 0x3F5, 0}}},
        {"recalibrate, reset", {{out, 0x3F5, 0x0F}, {out, 0x3F5, 0}, {out, 0x3F5, 9}, {out, 0x3F5, 7},
                                {out, 0x3F5, 0}, {out, 0x3F5, 8}, {in, 0x3F5, 0x20}, {in, 0x3F5, 0},
                                {out, 0x3F5, 7}, {out, 0x3F5, 0}, {out, 0x3F2, 0}, {out, 0x3F2, 0x04},
                                {out, 0x3F5, 8}, {in, 0x3F5, 0xC0}}},
        {"drive status, version, read", {{out, 0x3F5, 4}, {in, 0x3F5, 0x20}, {out, 0x3F5, 0},
                                         {out, 0x3F5, 0x10}, {out, 0x3F5, 0xE6}, {in, 0x3F5, 0x90},
                                         {in, 0x3F5, 0x80}}},
        {"all sixteen bits count", {{in, 0x1D3, 0xFF}, {in, 0xD3, 0}, {in, 0x43, 0}}},
    };
    // clang-format on
    for (const auto& [name, accesses] : dialogues) {
        pc.reset();
        for (int n = 0; const auto& [way, port, value] : accesses) {
            if (way == out) pc.write_port(port, value);
            EXPECT_TRUE(way == out || pc.read_port(port) == value) << name << ", access " << n;
            ++n;
        }
    }
}

TEST_F(IbmPc, TheTimerAndTheBeamFollowTheCycleCounter) {
    pc.cpu.cycles = 4 * 0x102;
    pc.write_port(0x43, 0x40);  // latch channel 1
    pc.cpu.cycles = 4 * 0x305;
    pc.write_port(0x43, 0x76);  // a mode word
    Bytes counts;
    for (const int port : {0x41, 0x40, 0x41, 0x40, 0x41}) counts.push_back(pc.read_port(port));
    EXPECT_THAT(counts, ElementsAre(0xFE, 0xFB, 0xFE, 0xFC, 0xFB));

    for (const auto& [cycles, status] : {std::pair{250, 0}, {251, 1}, {70001, 9}, {79545, 0}}) {
        pc.cpu.cycles = cycles;
        EXPECT_EQ(pc.read_port(0x3DA), status) << cycles;
    }
}

TEST_F(IbmPc, FastTypingLosesNeitherKeysNorTicks) {
    boot_key_logger();
    type("a0+M\n");
    pc.run_frame();
    pc.run_frame();
    EXPECT_THAT(logged_codes(), ElementsAre(0x1E, 0x9E, 0x0B, 0x8B, 0x2A, 0x0D, 0x8D, 0xAA, 0x2A,
                                            0x32, 0xB2, 0xAA, 0x1C, 0x9C));
    EXPECT_EQ(pc.ram[kTicks], 2);
}

TEST_F(IbmPc, KeysSendTheirScanCodesAndShiftWhereTheUsLayoutNeedsIt) {
    const struct {
        const char* name;
        std::string_view typed;
        std::vector<u8> codes;
    } cases[] = {
        {"the ends of the rows", "1=q]a`\\z/ ", {0x02, 0x82, 0x0D, 0x8D, 0x10, 0x90, 0x1B,
                                                 0x9B, 0x1E, 0x9E, 0x29, 0xA9, 0x2B, 0xAB,
                                                 0x2C, 0xAC, 0x35, 0xB5, 0x39, 0xB9}},
        {"shifted", "!\"~|?{Z", {0x2A, 0x02, 0x82, 0xAA, 0x2A, 0x28, 0xA8, 0xAA, 0x2A, 0x29,
                                 0xA9, 0xAA, 0x2A, 0x2B, 0xAB, 0xAA, 0x2A, 0x35, 0xB5, 0xAA,
                                 0x2A, 0x1A, 0x9A, 0xAA, 0x2A, 0x2C, 0xAC, 0xAA}},
        {"keys for control characters",
         "\x1B\b\t\r\n",
         {0x01, 0x81, 0x0E, 0x8E, 0x0F, 0x8F, 0x1C, 0x9C, 0x1C, 0x9C}},
        {"what it cannot type", std::string_view("\0\x01\x7F\xA3\xC3\xA9", 6), {}},
    };
    for (const auto& [name, typed, codes] : cases) {
        boot_key_logger();
        type(typed);
        pc.run_frame();
        pc.run_frame();
        EXPECT_EQ(logged_codes(), codes) << name;
    }
}

TEST_F(IbmPc, KeysWaitWhileMaskedOrWhileInterruptsAreOff) {
    boot_key_logger();
    pc.write_port(0x21, 0xFF);
    type("q");
    pc.run_frame();
    EXPECT_THAT(logged_codes(), ElementsAre());

    // The first code's request is still waiting when the tick comes.
    pc.write_port(0x21, 0xFC);
    pc.cpu.flags &= ~i8088::interrupt_enable;
    pc.run_frame();
    pc.cpu.flags |= i8088::interrupt_enable;
    pc.run_frame();
    EXPECT_THAT(logged_codes(), ElementsAre(0x10, 0x90));
}

TEST_F(IbmPc, AMaskTakesBackTheRequestThatItShutsOut) {
    boot_key_logger();
    pc.cpu.flags &= ~i8088::interrupt_enable;
    pc.run_frame();
    ASSERT_TRUE(pc.cpu.interrupt_pending);
    pc.write_port(0x21, 0xFD);
    EXPECT_FALSE(pc.cpu.interrupt_pending) << "the tick";

    type("q");
    ASSERT_TRUE(pc.cpu.interrupt_pending);
    pc.write_port(0x21, 0xBD);
    EXPECT_TRUE(pc.cpu.interrupt_pending) << "the key, which the mask still lets in";
    pc.write_port(0x21, 0xFF);
    EXPECT_FALSE(pc.cpu.interrupt_pending);

    // Taken back, not lost: the keyboard asks again once it may.
    pc.write_port(0x21, 0xFD);
    pc.cpu.flags |= i8088::interrupt_enable;
    pc.run_frame();
    EXPECT_THAT(logged_codes(), ElementsAre(0x10, 0x90));
}

TEST_F(IbmPc, AnIcw1TakesBackTheRequestThatTheProcessorHasNotYetTaken) {
    const struct {
        const char* name;
        void (*request)(ibmpc::Machine&);
        std::vector<u8> codes_after;
    } cases[] = {
        {"the tick", [](ibmpc::Machine& pc) { pc.run_frame(); }, {}},
        // Taken back, not lost: the keyboard asks again once the controller is set up.
        {"a key", [](ibmpc::Machine& pc) { pc.set_key_ascii('q', true); }, {0x10}},
    };
    for (const auto& [name, request, codes_after] : cases) {
        boot_key_logger();
        pc.cpu.flags &= ~i8088::interrupt_enable;
        request(pc);
        ASSERT_TRUE(pc.cpu.interrupt_pending) << name;
        const u8 ticks = pc.ram[kTicks];
        pc.write_port(0x20, 0x13);
        EXPECT_FALSE(pc.cpu.interrupt_pending) << name;
        pc.cpu.flags |= i8088::interrupt_enable;
        for (int n = 0; n < 100; ++n) pc.cpu.step();
        EXPECT_EQ(pc.ram[kTicks], ticks) << name;
        EXPECT_THAT(logged_codes(), ElementsAre()) << name;

        pc.run_frame();
        EXPECT_EQ(logged_codes(), codes_after) << name;
    }
}

TEST_F(IbmPc, TheKeyboardsAnswerToAResetComesFirstAndInterruptsOnceTheSwitchesAreDeselected) {
    pc.reset();
    // A key's release is still waiting as the BIOS starts over and resets the keyboard. It lets
    // go of the clock while port A still shows the switches.
    type("q");
    pc.write_port(0x61, 0x3D);
    pc.write_port(0x61, 0xFD);
    pc.write_port(0x21, 0xFD);
    EXPECT_FALSE(pc.cpu.interrupt_pending);
    EXPECT_EQ(pc.read_port(0x60), 0x2F);
    pc.write_port(0x61, 0x7D);
    EXPECT_TRUE(pc.cpu.interrupt_pending);
    EXPECT_EQ(pc.cpu.interrupt_vector, 9);
    EXPECT_EQ(pc.read_port(0x60), 0xAA);
    EXPECT_EQ(pc.read_port(0x64), 0x10) << "nothing behind it";
}

TEST_F(IbmPc, TheFloppyControllerKeepsAskingUntilItsInterruptIsTaken) {
    boot(base::assemble<floppy_waiter>());
    for (int frame = 0; frame < 5; ++frame) pc.run_frame();
    const Bytes vectors = logged_codes();
    ASSERT_GE(vectors.size(), 4u);
    EXPECT_THAT(std::span(vectors).first(4), ElementsAre(0x0E, 0x0E, 0x08, 0x0E));
    EXPECT_EQ(std::ranges::count(vectors, 0x0E), 3);
}

TEST_F(IbmPc, RefreshReachesItsTerminalCountOnceARound) {
    pc.reset();
    const auto write = [&](std::initializer_list<std::pair<u16, u8>> writes) {
        for (const auto& [port, value] : writes) pc.write_port(port, value);
    };
    // Four refreshes a round, one every 72 cycles.
    write({{0x0B, 0x58}, {0x00, 0}, {0x00, 0}, {0x01, 3}, {0x01, 0}});
    pc.cpu.cycles = 1000;
    write({{0x0A, 0}});
    const std::pair<u64, u8> status_by_cycle[] = {
        {1000, 1}, {1000, 0}, {1287, 0}, {1288, 1}, {1300, 0}, {2500, 1}, {2500, 0},
    };
    for (const auto& [cycles, status] : status_by_cycle) {
        pc.cpu.cycles = cycles;
        EXPECT_EQ(pc.read_port(0x08), status) << cycles;
    }
    write({{0x0A, 4}});
    pc.cpu.cycles = 5000;
    EXPECT_EQ(pc.read_port(0x08), 0);
}

TEST_F(IbmPc, NeitherAProgramNorUnreadKeysGrowTheQueuesWithoutEnd) {
    for (int n = 0; n < 1000; ++n) {
        pc.write_port(0x20, 0x13);
        pc.write_port(0x61, 0x00);
        pc.write_port(0x61, 0x40);
    }
    EXPECT_EQ(pc.ppi.key_queue.size(), 1u) << "each reset drops the last answer";
    type(std::string(1000, 'x'));
    for (int n = 0; n < 1000; ++n) pc.write_port(0x3F5, 0x08);
    EXPECT_EQ(pc.ppi.key_queue.size(), 256u);
    EXPECT_EQ(pc.floppy.fdc_fifo.size(), 256u);
}

TEST_F(IbmPc, ALoopOfLongRepeatsCannotHoldAFrameUp) {
    Bytes rom = {0x49, 0xF3, 0xAC, 0xEB, 0xFB};  // again: dec cx; rep lodsb; jmp again
    rom.resize(16);
    boot(rom);
    pc.run_frame();
    EXPECT_LT(pc.cpu.repetitions, 2'100'000u);
    EXPECT_EQ(pc.cpu.cycles, 79545u);
}

TEST_F(IbmPc, GlaBiosPassesItsPowerOnTestAndLooksForADisk) {
    const std::string path = test::free_firmware("glabios5150.rom");
    if (path.empty()) GTEST_SKIP() << "GLaBIOS is not in " << test::free_firmware_places();
    boot(test::read_bytes(path));
    const auto failed_to_boot = [&] {
        return pc.screen_text().find("Disk Boot Fail") != std::string::npos;
    };
    for (int frame = 0; frame < 500 && !failed_to_boot(); ++frame) pc.run_frame();
    const std::string screen = pc.screen_text();
    EXPECT_THAT(screen, testing::HasSubstr("FDD    [ 1 ]"));
    EXPECT_THAT(screen, testing::Not(testing::HasSubstr("POST Error")));
    // No data comes off the disk.
    EXPECT_THAT(screen, testing::HasSubstr("Disk Boot Fail")) << screen;

    // Any key starts it over, with the last tick still waiting as it masks everything.
    bool restarted = false;
    for (int frame = 0; frame < 500 && !(restarted && failed_to_boot()); ++frame) {
        if (frame == 0 || frame == 30) pc.set_key_ascii(' ', frame == 0);
        pc.run_frame();
        restarted |= !failed_to_boot();
    }
    EXPECT_TRUE(restarted);
    EXPECT_THAT(pc.screen_text(), testing::Not(testing::HasSubstr("POST Error")));
    EXPECT_THAT(pc.screen_text(), testing::HasSubstr("FDD    [ 1 ]")) << pc.screen_text();
    EXPECT_TRUE(failed_to_boot());
}

TEST_F(IbmPc, TextModes) {
    pc.use_demo_firmware();
    pc.power_on();
    pc.run_frame();
    EXPECT_THAT(pc.screen_text(),
                testing::StartsWith("PC5150 mode=29 frames=1 cs:ip=f000:fff0 rom=built-in demo "
                                    "(ours)\nIBM PC 5150-STYLE DEMO - CGA 80X25 TEXT   "));
    EXPECT_EQ(pc.frame().at(3, 3), 0xFFFF55u);  // the stem of the I
    EXPECT_EQ(pc.frame().at(639, 199), 0x0000AAu);

    pc.write_port(0x3D8, 0x28);
    pc.write_mem(kCga + 2 * 41, 'l');
    pc.write_mem(kCga + 2 * 41 + 1, 0xC2);  // green on red; the blink bit does not brighten
    pc.write_mem(kCga + 2 * 999, 0xDB);
    const ScreenFrame frame = pc.frame();
    ASSERT_EQ(frame.width, 320);
    EXPECT_THAT(std::span(frame.row(8 + 6) + 8, 8),
                ElementsAre(0xAA0000, 0xAA00, 0xAA00, 0xAA00, 0xAA00, 0xAA00, 0xAA0000, 0xAA0000));
    EXPECT_THAT(pc.screen_text(), testing::HasSubstr("TEXT \n l  "));
    EXPECT_THAT(pc.screen_text(), testing::EndsWith("\n" + std::string(40, ' ') + "\n"));
}

TEST_F(IbmPc, GraphicsModes) {
    pc.write_mem(kCga + 0x2000 + 80 + 1, 0b00'01'10'11);  // line 3
    pc.write_port(0x3D9, 0x31);
    pc.write_port(0x3D8, 0x0A);
    ScreenFrame frame = pc.frame();
    ASSERT_EQ(frame.width, 320);
    EXPECT_THAT(std::span(frame.row(3) + 4, 4),
                ElementsAre(0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF));

    pc.write_port(0x3D8, 0x1A);
    frame = pc.frame();
    ASSERT_EQ(frame.width, 640);
    EXPECT_THAT(std::span(frame.row(3) + 10, 4), ElementsAre(0, 0xFFFFFF, 0xFFFFFF, 0));
    EXPECT_THAT(pc.screen_text(), testing::EndsWith("rom=none\n"));
}

}  // namespace
