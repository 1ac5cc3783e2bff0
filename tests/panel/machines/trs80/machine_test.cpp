/*
 * Runs a whole TRS-80 machine and checks its memory map, screen, keyboard, clock, interrupts,
 * ports and /CMD loader. Some tests poke memory or ports and read them back; those on timing and
 * interrupts run a tiny ROM from boot_counter, whose handlers count in registers that the test
 * reads afterwards. The fixture itself inserts and starts nothing, so a test that needs power
 * turns it on.
 */
#include "panel/machines/trs80/machine.h"

#include <gmock/gmock.h>

#include "panel/strokes.h"
#include "tests/support/files.h"

namespace {

class Trs80 : public testing::Test {
protected:
    trs80::Trs80Machine m;
    std::string err;

    /// Powers on with a ROM that counts interrupts in B and NMIs in C, and idles at `idle`.
    void boot_counter(u16 idle) {
        Bytes rom = {0xED, 0x56, 0xFB, 0xC3, u8(idle), u8(idle >> 8)};  // im 1; ei; jp idle
        // The ROM needs its full length before the handlers are copied in: 0x38 is where mode 1
        // interrupts land, 0x66 where an NMI does.
        rom.resize(0x100);
        // Taking an interrupt switches further ones off, so without the ei only the first would be
        // counted.
        std::ranges::copy(Bytes{0x04, 0xFB, 0xC9}, &rom[0x38]);  // inc b; ei; ret
        std::ranges::copy(Bytes{0x0C, 0xED, 0x45}, &rom[0x66]);  // inc c; retn
        std::ranges::copy(Bytes{0x18, 0xFE}, &rom[0x80]);        // jr $
        m.power_off();
        ASSERT_TRUE(m.insert_rom_bytes(rom, "counter", err));
        m.power_on();
        // A second idle loop, in RAM, for the test that cares where the CPU is when the NMI comes:
        // 0x80 idles in ROM, 0x5000 here.
        m.write_mem(0x5000, 0x18);  // jr $
        m.write_mem(0x5001, 0xFE);
    }
};

TEST_F(Trs80, TheModelDecidesRomSizeAndMemoryMap) {
    EXPECT_FALSE(m.insert_rom_bytes(Bytes(14337), "rom", err));
    ASSERT_TRUE(m.insert_rom_bytes(Bytes(14336, 0x11), "rom", err));
    m.write_mem(0x37ED, 9);  // the track register, in both models
    constexpr struct {
        // 0x2FFF is the last byte of a 12K ROM. In model 1, 0x37E1 gives back the 9 that was
        // written to 0x37ED, so the register answers at more than one address; in model 3 the ROM
        // shows there instead.
        int address, model3, model1;
    } kReads[] = {{0x2FFF, 0x11, 0x11}, {0x3000, 0x11, 0xFF}, {0x37DF, 0x11, 0xFF},
                  {0x37E1, 0x11, 9},    {0x37EC, 0x11, 0x80}, {0x37F0, 0x11, 0xFF}};
    for (const auto& row : kReads) EXPECT_EQ(m.read_mem(row.address), row.model3) << row.address;
    m.switch_model();
    EXPECT_EQ(m.status, "Model 1");
    for (const auto& row : kReads) EXPECT_EQ(m.read_mem(row.address), row.model1) << row.address;

    EXPECT_FALSE(m.insert_rom_bytes(Bytes(12289), "rom", err));
    EXPECT_TRUE(m.insert_rom_bytes(Bytes(12288), "rom", err));
    m.power_on();
    m.switch_model();
    EXPECT_EQ(m.status, "power off to change model");
    EXPECT_EQ(m.model, 1);
}

TEST_F(Trs80, WritesStopAtRomAndAtTheEndOfRam) {
    m.ram_kb = 16;
    for (const u16 address : {0x2000, 0x3FFF, 0x7FFF, 0x8000}) m.write_mem(address, 'a');
    EXPECT_EQ(m.read_mem(0x2000), 0xFF);
    EXPECT_EQ(m.read_mem(0x7FFF), 'a');
    EXPECT_EQ(m.read_mem(0x8000), 0);

    m.write_mem(0x3FFD, 0x7F);
    m.write_mem(0x3FFE, 0xDF);
    EXPECT_THAT(m.screen_text(), testing::EndsWith("  #a\n"));
    // 0x3FFE is 1022 cells past the screen's start at 0x3C00, and 1022 = 15 * 64 + 62. The low six
    // bits of 0xDF, 0x1F, are the blocks.
    EXPECT_EQ(m.screen()[15][62].blocks, 0x1F);
    m.model = 1;
    EXPECT_THAT(m.screen_text(), testing::EndsWith("  #A\n"));
}

// A key counts as seen once its row has been read, and a shifted one once SHIFT's has been too.
TEST_F(Trs80, KeysShowInTheirRows) {
    constexpr struct {
        char c;
        int row, columns;
        bool shift;
    } kCases[] = {{'a', 0, 0x02, false},  {'Z', 3, 0x04, true},  {'@', 0, 0x01, false},
                  {'!', 4, 0x02, true},   {')', 5, 0x02, true},  {'=', 5, 0x20, true},
                  {'*', 5, 0x04, true},   {'+', 5, 0x08, true},  {'"', 4, 0x04, true},
                  {'\n', 6, 0x01, false}, {' ', 6, 0x80, false}, {'_', 0, 0, false},
                  {'[', 0, 0, false},     {0, 3, 0, false}};
    for (const auto& row : kCases) {
        const bool changes = row.columns != 0;
        EXPECT_EQ(m.types(row.c), changes) << row.c;
        m.set_key_ascii(row.c, true);
        EXPECT_EQ(m.keys_seen(), !changes) << row.c;
        // The low address byte picks the rows, one bit each, so row 3 is read at 0x3B08. Using
        // 0x3B00 here and 0x3800 below shows that both ranges reach the keyboard.
        EXPECT_EQ(m.read_mem(0x3B00 | 1 << row.row), row.columns) << row.c;
        EXPECT_EQ(m.keys_seen(), !row.shift) << row.c;
        EXPECT_EQ(m.read_mem(0x3880), row.shift) << row.c;
        EXPECT_TRUE(m.keys_seen()) << row.c;
        EXPECT_EQ(m.read_mem(0x38FF), row.columns | row.shift) << row.c;
        m.set_key_ascii(row.c, false);
        EXPECT_EQ(m.keys_seen(), !changes) << row.c;
        EXPECT_EQ(m.read_mem(0x38FF), 0) << row.c;
        EXPECT_TRUE(m.keys_seen()) << row.c;
    }
}

// The demo reads the rows in every frame, so a typed key is down for its three frames and up for
// three, and a shifted one as long, SHIFT with it.
TEST_F(Trs80, TypedKeysAreHeldThreeFramesAndThreeApart) {
    const panel::Wiring wiring = panel::wire(m);
    panel::StrokeQueue keys(trs80::Trs80Machine::key_timing, 1.0 / 60);
    m.power_on();
    // The two bytes in the middle are a pound sign in UTF-8, which must take up no frames, as no
    // key types it. The literal is split because the a would otherwise be read as part of the hex
    // escape before it.
    keys.type(
        "aA\xC2\xA3"
        "a");
    std::string held, shifted;
    for (int i = 0; i < 24; ++i) {
        keys.before_frame(wiring);
        m.run_frame();
        held += m.keys[1] ? '#' : '.';
        shifted += m.keys[trs80::kShiftKey] ? '#' : '.';
    }
    EXPECT_EQ(held, "###...###...###.........");
    EXPECT_EQ(shifted, "......###...............");
}

TEST_F(Trs80, FramesFollowTheModelsClock) {
    constexpr struct {
        int model, fast, cycles;
    } kCases[] = {{1, false, 29566}, {3, false, 33866}, {7, true, 8 * 33866}};
    for (const auto& row : kCases) {
        m.model = row.model;
        m.fast = row.fast;
        boot_counter(0x80);
        m.run_frame();
        // A taken jr is 12 cycles, so a frame that ends on a whole instruction overshoots by 11 at
        // most.
        EXPECT_THAT(m.cpu.cycles - row.cycles, testing::Lt(12u)) << row.model;
    }
}

TEST_F(Trs80, TheTimerInterruptsOnlyWhenUnmaskedAndVectored) {
    for (const int mask : {0x04, 0xFB}) {
        for (const int vector : {0xC3, 0xC9}) {
            boot_counter(0x80);
            m.write_port(0xE0, mask);
            m.write_mem(0x4012, vector);
            m.run_cycles(3 * 67733 + 100);
            EXPECT_EQ(m.cpu.bc >> 8, mask == 0x04 && vector == 0xC3 ? 3 : 0);
            // A low bit 2 (0xFB) reports the timer even where the mask kept it from the CPU, and
            // the read itself clears it.
            EXPECT_EQ(m.read_port(0xE0), 0xFB);
            EXPECT_EQ(m.read_port(0xE0), 0xFF);
        }
    }
    m.run_cycles(67733);
    // Reading port 0xEC clears the timer as well; the high byte, 0x12, makes no difference.
    m.read_port(0x12EC);
    EXPECT_EQ(m.read_port(0xE0), 0xFF);
}

TEST_F(Trs80, TheDiskNmiReachesOnlyAUsersCodeInRam) {
    constexpr struct {
        int idle, mask, demo, nmis;
    } kCases[] = {
        {0x5000, 0x80, 0, 1}, {0x0080, 0x80, 0, 0}, {0x5000, 0x7F, 0, 0}, {0x5000, 0x80, 1, 0}};
    for (const auto& row : kCases) {
        boot_counter(row.idle);
        m.demo = row.demo;
        m.write_port(0xE4, row.mask);
        m.write_port(0xF0, 0x00);  // restore
        m.run_frame();
        // C holds the NMI count; comparing all of BC also requires that B, the interrupt count, is
        // 0.
        EXPECT_EQ(m.cpu.bc, row.nmis) << &row - kCases;
    }
}

TEST_F(Trs80, ResetClearsMasksButNotLatches) {
    for (const int port : {0xE4, 0xEC, 0xF1, 0xF4, 0xFF}) m.write_port(port, 0x88);
    m.reset();
    for (const int port : {0xE4, 0xF1}) EXPECT_EQ(m.read_port(port), 0) << port;
    for (const int port : {0xEC, 0xF4, 0xFF}) EXPECT_EQ(m.read_port(port), 0x88) << port;
    EXPECT_EQ(m.read_port(0xF5), 0xFF);
    EXPECT_TRUE(m.wide);
}

TEST_F(Trs80, LoadsCmdFiles) {
    // The length byte covers the two address bytes too, and wraps: 3 means 1 data byte, 0 means
    // 256 - 2 = 254 and 1 means 257 - 2 = 255.
    const auto record = [](u8 length, int data_bytes) {
        Bytes bytes(4 + data_bytes, 0xAA);
        std::ranges::copy(Bytes{1, length, 0x00, 0x60}, bytes.begin());
        return bytes;
    };
    const char* none = "no loadable /CMD blocks found";
    const struct {
        Bytes file;
        int loaded;
        std::string error = "";
    } cases[] = {
        {record(3, 1), 1},
        {record(2, 0), 0},
        {record(0, 254), 254},
        {record(1, 255), 255},
        {record(4, 5), 2},  // three stray bytes
        {{1, 2, 0, 0x50, 1, 3, 0, 0x60, 0xAA, 2, 2, 0, 0x60}, 1},
        {{1, 4, 0xFF, 0xFF, 0xAA, 0xAA}, 1},  // the second byte wraps into ROM
        {record(0, 253), 0, "truncated /CMD block"},
        {{1, 2, 0}, 0, none},
        {{5, 2, 'A', 'B'}, 0, none},
    };
    const test::TempDir dir;
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        // The count below is taken over all of RAM, so nothing from the row before may remain. The
        // emptied status cannot pass for a new success.
        m.reset();
        err = m.status = "";
        const std::string path = dir.write("a.cmd", row.file);
        EXPECT_EQ(m.load_cmd_file(path, err), row.error.empty());
        EXPECT_EQ(err, row.error);
        EXPECT_EQ(m.status.ends_with("to run): " + path), row.error.empty());
        EXPECT_EQ(std::ranges::count(m.ram, 0xAA), row.loaded);
    }
}

}  // namespace
