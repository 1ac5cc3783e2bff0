#include "panel/machines/spectrum/machine.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"

namespace {

using testing::HasSubstr;

class Spectrum : public testing::Test {
protected:
    spectrum::Machine machine;

    void run(int frames) {
        while (frames--) machine.run_frame();
    }

    void type(std::string_view text) {
        for (const char c : text) {
            for (const bool down : {true, false}) {
                machine.set_key_ascii(c, down);
                run(8);
            }
        }
    }

    /// Reads the picture, with the character set at the end of the ROM. The paper is white.
    std::string read_screen() const {
        const ScreenFrame frame = machine.frame();
        std::string text;
        for (int cell = 0; cell < 32 * 24; ++cell) {
            std::array<u8, 8> dots{};
            for (int n = 0; n < 64; ++n) {
                const u32 pixel = frame.at(32 + cell % 32 * 8 + n % 8, 24 + cell / 32 * 8 + n / 8);
                if (pixel != 0xD7D7D7) dots[n / 8] |= 0x80 >> n % 8;
            }
            char c = '~';
            while (c > ' ' && !std::equal(dots.begin(), dots.end(), &machine.mem[0x3C00 + 8 * c]))
                --c;
            text += c;
        }
        return text;
    }
};

TEST_F(Spectrum, OpenSeBootsAndRunsWhatIsTyped) {
    const test::WorkingDirectory root(test::source_dir());
    std::string err;
    ASSERT_TRUE(machine.use_bundled_rom(err)) << err << " (run scripts/setup)";
    machine.power_on();
    run(100);
    EXPECT_THAT(read_screen(), HasSubstr("1981 Nine Tiles Networks Ltd"));

    type("print 6");
    machine.set_key_ascii('\2', true);  // SYMBOL SHIFT and B
    type("b");
    machine.all_keys_up();
    type("7");
    EXPECT_THAT(read_screen(), HasSubstr("print 6*7"));
    type("\n");
    EXPECT_THAT(read_screen(), testing::StartsWith("42 "));
}

TEST_F(Spectrum, TheRamButtonTakesTheUpperRamAway) {
    const auto holds = [&](u16 address) {
        machine.write_mem(address, 0x55);
        return machine.read_mem(address) == 0x55;
    };
    EXPECT_FALSE(holds(0x3FFF));
    EXPECT_TRUE(holds(0x4000) && holds(0xFFFF));
    machine.cycle_ram();
    EXPECT_TRUE(holds(0x7FFF));
    EXPECT_FALSE(holds(0x8000));
    EXPECT_EQ(machine.read_mem(0xFFFF), 0xFF);
    machine.cycle_ram();
    EXPECT_EQ(machine.read_mem(0x8000), 0);
}

TEST_F(Spectrum, AddressLinesSelectHalfRows) {
    for (const char c : {'\1', 'v', 'N', '+', '\0'}) machine.set_key_ascii(c, true);
    EXPECT_EQ(machine.read_port(0xFEFE), 0xAE);
    EXPECT_EQ(machine.read_port(0x7FFE), 0xB7);
    EXPECT_EQ(machine.read_port(0x00FE), 0xA6);
    EXPECT_EQ(machine.read_port(0x81FE), 0xBF);
    EXPECT_EQ(machine.read_port(0x00FC), 0xFF);
    machine.reset();
    EXPECT_EQ(machine.read_port(0x00FE), 0xBF);
}

TEST_F(Spectrum, BorderBrightAndFlash) {
    machine.write_port(0x12FE, 0x1A);
    machine.write_mem(0x4000 + 0x800 + 0x100 + 0x20 + 1, 0x80);  // line 64 + 8 + 1, column 1
    machine.write_mem(0x5800 + 9 * 32 + 1, 0xE1);
    const auto pair = [&] {
        const ScreenFrame frame = machine.frame();
        return std::pair(frame.at(32 + 8, 24 + 73), frame.at(32 + 9, 24 + 73));
    };
    EXPECT_EQ(machine.frame().at(319, 239), 0xD70000u);
    EXPECT_EQ(pair(), std::pair(0x0000FFu, 0x00FF00u));
    machine.frame_count = 25;
    EXPECT_EQ(pair(), std::pair(0x00FF00u, 0x0000FFu));
}

TEST_F(Spectrum, TheDemoIsAChequerboard) {
    machine.use_demo_firmware();
    machine.power_on();
    run(2);
    const ScreenFrame frame = machine.frame();
    EXPECT_EQ(frame.at(32 + 8 * 2, 24 + 8 * 5), 0xFF0000u);  // ink
    EXPECT_EQ(frame.at(32 + 8 * 3, 24 + 8 * 5), 0x00FFFFu);  // paper
    EXPECT_EQ(machine.screen_text(),
              "Spectrum 48K border=1 frames=2 pc=8001 rom=built-in demo pattern (ours)\n");
}

}  // namespace
