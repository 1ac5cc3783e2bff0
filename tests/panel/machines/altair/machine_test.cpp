/*
 * Drives an emulated Altair by its keys, front panel and memory, and judges it by terminal text,
 * port reads and pixels. Each test starts powered on with a small ROM that echoes keys to the
 * terminal. Typed keys wait in the machine until run_frame() lets the program read them, so an
 * echo shows only after a frame.
 */
#include "panel/machines/altair/machine.h"

#include <gmock/gmock.h>

#include "base/assembler.h"
#include "panel/strokes.h"
#include "tests/support/altair_echo.h"

namespace {

class Altair : public testing::Test {
protected:
    altair::Machine machine;

    Altair() {
        std::string err;
        machine.insert_rom_bytes(base::assemble<test::altair_echo>(), "echo", err);
        machine.power_on();
    }

    // The whole text is sent before the one frame runs, so the machine must hold all of it, up to
    // 112 characters here.
    void type(std::string_view text) {
        for (const char c : text) {
            machine.set_key_ascii(c, true);
            machine.set_key_ascii(c, false);
        }
        machine.run_frame();
    }

    // A row is 80 cells and a line end, hence the step of 81. On a blank row the search gives
    // npos, and npos + 1 wraps to 0, which leaves an empty string.
    std::string row(int n) const {
        const std::string text = machine.terminal.lines().substr(81 * n, 80);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

TEST_F(Altair, TheTerminalEchoes) {
    // J overwrites the h after the return. The last backspace comes at column 0, where it stays
    // and blanks the x.
    type("hello\rJ\nab\bc\nxy\r\b");
    EXPECT_EQ(row(0), "Jello");
    EXPECT_EQ(row(1), "ac");
    EXPECT_EQ(row(2), " y");
    EXPECT_EQ(machine.read_port(0x00), 0x02);
    EXPECT_EQ(machine.read_port(0x01), 0x00);
}

TEST_F(Altair, AKeyIsSeenOnceTheProgramHasReadIt) {
    EXPECT_TRUE(machine.keys_seen());
    machine.set_key_ascii('a', true);
    EXPECT_FALSE(machine.keys_seen());
    machine.set_key_ascii('a', false);
    EXPECT_FALSE(machine.keys_seen()) << "a release sends nothing";
    machine.run_frame();
    EXPECT_TRUE(machine.keys_seen());

    machine.power_off();
    machine.use_demo_firmware();
    machine.power_on();
    machine.run_frame();
    machine.set_key_ascii('b', true);
    EXPECT_TRUE(machine.keys_seen()) << "the demo halts, and reads nothing";
    EXPECT_EQ(machine.read_port(0x01), 'b');
}

TEST_F(Altair, TheTerminalTakesEveryKeyOnceAndInOrder) {
    const panel::Wiring wiring = panel::wire(machine);
    panel::StrokeQueue keys(altair::Machine::key_timing);
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            keys.before_frame(wiring);
            machine.run_frame();
        }
    };
    const std::string typed = "Hello, AAbb 11+22 \"x\" ~{}|`", held = "PRINT 2+2", tapped = "aazz";
    keys.type(typed);
    run(100);
    // And from the window: a key each 77 ms, held for 40 ms or let go at once; a frame is 20 ms.
    for (const auto& [text, hold] : {std::pair(held, 40), std::pair(tapped, 0)}) {
        int ms = 0;
        for (const char c : text) {
            keys.press(c, c);
            // Frames are differences of running totals, so the odd milliseconds carry over: held
            // keys get 2 frames down and 1 up, then 2 and 2. A tapped key gets none between press
            // and release.
            run((ms + hold) / 20 - ms / 20);
            keys.release(c);
            run((ms + 77) / 20 - (ms + hold) / 20);
            ms += 77;
        }
    }
    run(20);
    EXPECT_EQ(row(0), typed + held + tapped);
}

TEST_F(Altair, AFullLastRowScrollsOnce) {
    // "kept" is on row 1, so 22 line ends lead to row 23. The 80 x's fill it, and only the y
    // forces the scroll.
    type("gone\nkept" + std::string(22, '\n') + std::string(80, 'x') + "y");
    EXPECT_EQ(row(0), "kept");
    EXPECT_EQ(row(22), std::string(80, 'x'));
    EXPECT_EQ(row(23), "y");
}

TEST_F(Altair, TheDemoPullsTheRomCardOut) {
    machine.write_mem(0xF000, 1);
    EXPECT_EQ(machine.read_mem(0xF000), 0xDB);
    EXPECT_EQ(machine.read_mem(0xFFFF), 0xFF);

    machine.use_demo_firmware();
    machine.reset();
    machine.write_mem(0xF000, 1);
    EXPECT_EQ(machine.read_mem(0xF000), 1);
    type("unheard");
    EXPECT_THAT(machine.screen_text(),
                testing::StartsWith("Altair pc=0001 sp=0000 frames=1 rom=built-in demo (ours)\n"
                                    "ALTAIR 8800-STYLE FRONT PANEL DEMO "));
    EXPECT_EQ(row(4), "ADDRESS/DATA LEDS BELOW MIRROR THE CPU BUS");
}

TEST_F(Altair, AProgramCanBeToggledIn) {
    machine.sense = 'S';
    machine.panel_examine(0x100);
    for (const u8 byte : {0xDB, 0xFF, 0xD3, 0x01, 0x76})
        machine.panel_deposit(byte);  // in; out; hlt
    // Depositing moved the address on, so the start is examined again. The next frame must print
    // nothing, as the processor stays stopped until panel_run().
    machine.panel_examine(0x100);
    machine.run_frame();
    EXPECT_EQ(row(0), "");
    machine.panel_run();
    machine.run_frame();
    EXPECT_EQ(row(0), "S");
}

TEST_F(Altair, ThePictureShowsTextAndLamps) {
    type("\n L");
    machine.write_mem(0x8003, 0x41);
    machine.panel_examine(0x8003);
    const ScreenFrame frame = machine.frame();
    EXPECT_EQ(frame.at(6, 8), 0xBFE8FFu);
    EXPECT_EQ(frame.at(7, 8), 0x0A1440u);
    EXPECT_EQ(frame.at(0, 192), 0x101828u);

    const auto lamps = [&](int x, int count, u32 lit) {
        std::string states;
        for (int n = 0; n < count; ++n) states += frame.at(x + 18 * n + 9, 209) == lit ? '*' : '.';
        return states;
    };
    // The highest bit is leftmost: 0x8003 lights bits 15, 1 and 0, and the byte there, 0x41,
    // lights bits 6 and 0.
    EXPECT_EQ(lamps(16, 16, 0xFF4030), "*.............**");
    EXPECT_EQ(lamps(320, 8, 0xFFC040), ".*.....*");
}

}  // namespace
