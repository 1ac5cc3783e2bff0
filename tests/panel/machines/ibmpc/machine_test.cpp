#include "panel/machines/ibmpc/machine.h"

#include <gmock/gmock.h>

#include "base/assembler.h"
#include "panel/strokes.h"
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
    const panel::Wiring wiring = panel::wire(pc);
    panel::StrokeQueue keys{ibmpc::Machine::key_timing};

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

    /// Frames with keys from the queue, as the panel runs them.
    void run_frame() {
        keys.before_frame(wiring);
        pc.run_frame();
    }
    bool shows(std::string_view text) const {
        return pc.screen_text().find(text) != std::string::npos;
    }
    /// Runs GLaBIOS until it shows `text`; false after `frames` frames.
    bool run_until(std::string_view text, int frames) {
        for (int frame = 0; frame < frames && !shows(text); ++frame) run_frame();
        return shows(text);
    }
    /// The characters in the BIOS's keyboard buffer, a ring of words from 0040:001E to 0040:003D
    /// with the character in the low byte, from its head at 0040:001A to its tail at 0040:001C.
    std::string bios_buffer() const {
        const auto word = [&](u32 address) { return pc.ram[address] | pc.ram[address + 1] << 8; };
        std::string text;
        for (int at = word(0x41A); at != word(0x41C) && text.size() < 16;
             at = at + 2 == 0x3E ? 0x1E : at + 2) {
            text += static_cast<char>(pc.ram[0x400 + at]);
        }
        return text;
    }
};

constexpr char kBootFailed[] = "Disk Boot Fail";
constexpr char kPostError[] = "POST Error";
constexpr char kFloppyFound[] = "FDD    [ 1 ]";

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

TEST_F(IbmPc, AKeyIsSeenOnceTheBiosHasReadAllThatItSent) {
    pc.reset();
    const auto read = [&] { return pc.read_port(0x60); };
    pc.write_port(0x61, 0x40);
    EXPECT_TRUE(pc.keys_seen()) << "the answer to a reset is no key";
    EXPECT_EQ(read(), 0xAA);

    pc.set_key_ascii('A', true);
    EXPECT_FALSE(pc.keys_seen());
    EXPECT_EQ(read(), 0x2A);
    EXPECT_FALSE(pc.keys_seen()) << "the A itself";
    EXPECT_EQ(read(), 0x1E);
    EXPECT_TRUE(pc.keys_seen());
    pc.set_key_ascii('A', false);
    EXPECT_EQ(read(), 0x9E);
    EXPECT_FALSE(pc.keys_seen()) << "the SHIFT's release";
    EXPECT_EQ(read(), 0xAA);
    EXPECT_TRUE(pc.keys_seen());

    // The BIOS could not take a key at once while it holds the keyboard clear, or while it keeps
    // out an interrupt that it has unmasked.
    pc.write_port(0x61, 0xC0);
    EXPECT_FALSE(pc.keys_seen());
    pc.write_port(0x61, 0x40);
    pc.write_port(0x21, 0xFD);
    EXPECT_FALSE(pc.keys_seen());
    pc.cpu.flags |= i8088::interrupt_enable;
    EXPECT_TRUE(pc.keys_seen());

    // What the next reset drops counts as seen.
    pc.write_port(0x21, 0xFF);
    pc.set_key_ascii('q', true);
    pc.write_port(0x20, 0x13);
    pc.write_port(0x61, 0x00);
    EXPECT_FALSE(pc.keys_seen());
    pc.write_port(0x61, 0x40);
    EXPECT_TRUE(pc.keys_seen());
    EXPECT_EQ(read(), 0xAA);
    EXPECT_EQ(read(), 0);

    // Nothing reads the keys of the demo's processor, halted with its interrupts off.
    pc.use_demo_firmware();
    pc.power_on();
    pc.set_key_ascii('q', true);
    EXPECT_TRUE(pc.keys_seen());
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

/// GLaBIOS at its "Press the Any Key...", after it has failed to boot.
class GlaBios : public IbmPc {
protected:
    void SetUp() override {
        const std::string path = test::free_firmware("glabios5150.rom");
        if (path.empty()) GTEST_SKIP() << "GLaBIOS is not in " << test::free_firmware_places();
        boot(test::read_bytes(path));
        // No data comes off the disk.
        ASSERT_TRUE(run_until(kBootFailed, 500)) << pc.screen_text();
    }

    /// Runs frames until GLaBIOS has started over and failed to boot again, with every key typed
    /// and the window's key let go after `frames_held`. False if it does not, or shows a POST
    /// error on the way.
    bool starts_over_cleanly(int frames_held = 0) {
        bool restarted = false, clean = true;
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame == frames_held) keys.release(kWindowKey);
            if (restarted && frame > frames_held && !keys.busy() && shows(kBootFailed)) break;
            run_frame();
            restarted |= !shows(kBootFailed);
            clean &= !shows(kPostError);
        }
        return restarted && clean && shows(kFloppyFound) && shows(kBootFailed);
    }

    static constexpr unsigned kWindowKey = 1;
};

TEST_F(GlaBios, PassesItsPowerOnTestAndLooksForADisk) {
    EXPECT_TRUE(shows(kFloppyFound));
    EXPECT_FALSE(shows(kPostError));
    EXPECT_THAT(pc.screen_text(), testing::HasSubstr("Press the Any Key..."));
}

TEST_F(GlaBios, StartsOverCleanlyForAKeyHoweverLongItIsHeld) {
    // Its release may come while the BIOS resets the keyboard, or after the whole of its test.
    for (const int frames_held : {0, 2, 10, 30, 400}) {
        keys.press('x', kWindowKey);
        EXPECT_TRUE(starts_over_cleanly(frames_held)) << frames_held << "\n" << pc.screen_text();
    }
}

TEST_F(GlaBios, StartsOverCleanlyForEachKeyOfALineTypedThere) {
    // The keyboard's reset may drop the release of the key that started it over. The keys after it
    // wait while the BIOS tests the keyboard, and then reach its buffer: the first there starts it
    // over again, and the rest are cleared away.
    keys.type("aB3 11+\"XXyy\n");
    while (keys.typing()) ASSERT_TRUE(starts_over_cleanly()) << pc.screen_text();
}

TEST_F(GlaBios, TakesATypedLineIntoItsBufferAsTyped) {
    const struct {
        std::string_view typed, buffered;
    } cases[] = {
        {"aB3 11+\"XXyy", "aB3 11+\"XXyy"},
        {"Hi, \"PC\"!~", "Hi, \"PC\"!~"},
        {"dir a:*.*\n", "dir a:*.*\r"},
    };
    for (const auto& [typed, buffered] : cases) {
        // Typed while it tests the keyboard again, the line waits until the test is over.
        keys.type("x");
        ASSERT_TRUE(run_until(kFloppyFound, 500));
        keys.type(typed);
        for (int frame = 0; frame < 500 && keys.typing(); ++frame) run_frame();
        ASSERT_FALSE(shows(kBootFailed)) << "it would take the first key";
        EXPECT_EQ(bios_buffer(), buffered);
        ASSERT_TRUE(run_until(kBootFailed, 500));
    }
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
