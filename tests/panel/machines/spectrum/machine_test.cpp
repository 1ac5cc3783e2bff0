#include "panel/machines/spectrum/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <ranges>

#include "base/text.h"
#include "tests/support/files.h"
#include "tests/support/keys/keyboard_user.h"
#include "tests/support/spectrum_basic.h"

namespace {

using testing::HasSubstr;

class Spectrum : public testing::Test {
protected:
    spectrum::Machine machine;

    /// OpenSE from rom/, which scripts/setup links in.
    void boot_opense() {
        const test::WorkingDirectory root(test::source_dir());
        std::string err;
        ASSERT_TRUE(machine.use_bundled_rom(err)) << err << " (run scripts/setup)";
        machine.power_on();
    }

    void run(int frames) {
        while (frames--) machine.run_frame();
    }

    /// Types as the panel does: each key down and up for the machine's counts, and until the
    /// firmware has seen it.
    void type(std::string_view text) {
        ASSERT_TRUE(test::type_into(machine, text, test::kTypists[0], 0.02));
        run(50);
    }

    /// Reads the picture, with the character set at the end of the ROM, a line for each row with
    /// the blanks at its end cut off. The paper is white.
    std::string read_screen() const {
        const ScreenFrame frame = machine.frame();
        std::string text;
        for (int row = 0; row < 24; ++row) {
            std::string line;
            for (int column = 0; column < 32; ++column) {
                std::array<u8, 8> dots{};
                for (int n = 0; n < 64; ++n) {
                    const u32 pixel = frame.at(32 + column * 8 + n % 8, 24 + row * 8 + n / 8);
                    if (pixel != 0xD7D7D7) dots[n / 8] |= 0x80 >> n % 8;
                }
                char c = '~';
                while (c > ' ' &&
                       !std::ranges::equal(dots, ByteView(machine.mem).subspan(0x3C00 + 8 * c, 8)))
                    --c;
                line += c;
            }
            text += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
        }
        return text;
    }
};

TEST_F(Spectrum, OpenSeBootsAndAnswersTypedLines) {
    boot_opense();
    run(100);
    EXPECT_THAT(read_screen(), HasSubstr("1981 Nine Tiles Networks Ltd"));
    machine.reset();

    // Typed from the start, before OpenSE takes keys. Each answer goes on the next line.
    const struct {
        const char* typed;
        const char* answer;
    } kLines[] = {
        {"PRINT 2+2\n", "4"},
        {"print \"aAbB 11223344\"+\"qq\"\n", "aAbB 11223344qq"},
        {"print \"!#$%&'()*,-./:;<=>?@[\\]^_{|}~\"\n", "!#$%&'()*,-./:;<=>?@[\\]^_{|}~"},
        {"PRINX\bT 6*7\n", "42"},  // backspace is DELETE
    };
    std::string answers;
    for (const auto& line : kLines) {
        type(line.typed);
        answers += std::string(line.answer) + "\n";
        EXPECT_THAT(read_screen(),
                    testing::AllOf(testing::StartsWith(answers), testing::EndsWith("\nOK, 0:1\n")))
            << line.typed;
    }
}

// Each typist types the program and runs it: it lists itself, each line as it was typed with its
// number to the right of five columns, then prints its answer.
TEST_F(Spectrum, AProgramListsAsTypedAndRunsAtEveryPace) {
    std::string listing;
    for (const auto line : std::views::split(test::kSquaresProgram, '\n')) {
        const std::string_view text(line.begin(), line.end());
        const std::size_t space = text.find(' ');
        if (space != text.npos) {
            listing += base::format("%5.*s %.*s\n", int(space), text.data(),
                                    int(text.size() - space - 1), text.data() + space + 1);
        }
    }
    for (const test::Typist& typist : test::kTypists) {
        boot_opense();
        ASSERT_TRUE(
            test::type_into(machine, std::string(test::kSquaresProgram) + "RUN\n", typist, 0.02))
            << typist.name;
        run(100);
        const std::string shown = read_screen();
        EXPECT_THAT(shown,
                    testing::AllOf(testing::StartsWith(listing + std::string(test::kSquaresAnswer)),
                                   testing::EndsWith("\nOK, 150:1\n")))
            << typist.name << "\n"
            << shown;
        machine.power_off();
    }
}

// The editor redraws the whole line at every key, a frame for each 45 characters or so, and its
// interrupt keeps only the last key until the editor takes it.
TEST_F(Spectrum, ALongLineArrivesWhole) {
    for (const test::Typist& typist : test::kTypists) {
        boot_opense();
        ASSERT_TRUE(test::type_into(machine, test::long_line(300), typist, 0.02)) << typist.name;
        run(50);
        EXPECT_THAT(read_screen(), testing::StartsWith(test::long_line_answer(300))) << typist.name;
        machine.power_off();
    }
}

// Keys struck faster than OpenSE takes them leave it taking the next line.
TEST_F(Spectrum, AStormOfKeysLeavesTheEditorTakingLines) {
    for (const test::Typist& typist : test::kTypists) {
        boot_opense();
        ASSERT_TRUE(test::type_into(machine, test::key_storm() + "PRINT 6*7\n", typist, 0.02))
            << typist.name;
        run(50);
        EXPECT_THAT(read_screen(), testing::StartsWith("42\n")) << typist.name;
        machine.power_off();
    }
}

// A key for "scroll?", PAUSE or INPUT goes down as soon as they wait for it, not after the longest
// wait of the stroke queue.
TEST_F(Spectrum, KeysReachWhatWaitsForThemOutsideTheEditor) {
    const struct {
        const char* program;
        const char* keys;
        const char* shown;
    } kWaits[] = {
        {"10 FOR i=1 TO 30\n20 PRINT i\n30 NEXT i\n", "y", "\n30\n"},
        {"10 PAUSE 0\n20 PRINT \"on\"\n", "k", "on\n"},
        {"10 INPUT a\n20 PRINT a*2\n", "21\n", "42\n"},
    };
    for (const auto& wait : kWaits) {
        boot_opense();
        type(std::string(wait.program) + "RUN\n");
        EXPECT_TRUE(test::type_into(machine, wait.keys, test::kTypists[0], 0.02,
                                    spectrum::Machine::key_timing, 50))
            << wait.program;
        run(50);
        EXPECT_THAT(read_screen(), HasSubstr(wait.shown)) << wait.program;
        machine.power_off();
    }
}

// OpenSE forgets a key that comes while it runs the line and shows its report.
TEST_F(Spectrum, LinesTypedOneAfterTheOtherAreAllAnswered) {
    for (const test::Typist& typist : test::kTypists) {
        boot_opense();
        const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
        const std::string lines = "LET a$=\"" + alphabet + "\"\nPRINT a$;a$;a$\nPRINT 3\n";
        ASSERT_TRUE(test::type_into(machine, lines, typist, 0.02));
        run(50);
        const std::string printed = alphabet + alphabet + alphabet;
        EXPECT_THAT(read_screen(),
                    testing::StartsWith(printed.substr(0, 32) + "\n" + printed.substr(32, 32) +
                                        "\n" + printed.substr(64) + "\n3\n"))
            << typist.name;
        machine.power_off();
    }
}

TEST_F(Spectrum, CharactersPressTheirShiftKeys) {
    constexpr int caps = 0, symbol = 7;
    const std::pair<char, std::map<int, int>> kCases[] = {
        {'a', {{1, 0xBE}}},
        {'A', {{1, 0xBE}, {caps, 0xBE}}},
        {'0', {{4, 0xBE}}},
        {'\b', {{4, 0xBE}, {caps, 0xBE}}},  // DELETE
        {'+', {{6, 0xBB}, {symbol, 0xBD}}},
        {'"', {{5, 0xBE}, {symbol, 0xBD}}},
        {'~', {{1, 0xBE}, {symbol, 0xBD}}},
        {'*', {{7, 0xAD}}},  // B, on the same half-row as SYMBOL SHIFT
        {'\n', {{6, 0xBE}}},
        {' ', {{7, 0xBE}}},
        {'\1', {{caps, 0xBE}}},
        {'\2', {{symbol, 0xBD}}},
        {'`', {}},  // the pound sign is where ASCII has it
        {'\0', {}},
    };
    for (const auto& [c, expected] : kCases) {
        machine.set_key_ascii(c, true);
        std::map<int, int> rows;
        for (int row = 0; row < 8; ++row) {
            if (const u8 keys = machine.read_port((0xFF ^ 1 << row) << 8 | 0xFE); keys != 0xBF) {
                rows[row] = keys;
            }
        }
        EXPECT_EQ(rows, expected) << +c;
        machine.set_key_ascii(c, false);
        EXPECT_EQ(machine.read_port(0x00FE), 0xBF) << +c;
    }
}

TEST_F(Spectrum, AKeyIsSeenOnceItsHalfRowsAreRead) {
    machine.set_key_ascii('+', true);  // SYMBOL SHIFT on A15, K on A14
    machine.read_port(0xBFFE);
    EXPECT_FALSE(machine.keys_seen());
    machine.read_port(0x7FFE);
    EXPECT_TRUE(machine.keys_seen());  // down: the editor plays no part yet

    machine.set_key_ascii('+', true);  // no change
    EXPECT_TRUE(machine.keys_seen());
    machine.set_key_ascii('q', true);
    machine.set_key_ascii('q', false);
    machine.read_port(0xFBFE);
    EXPECT_TRUE(machine.keys_seen());
    machine.all_keys_up();
    machine.read_port(0x00FE);         // all half-rows at once
    EXPECT_TRUE(machine.keys_seen());  // a ROM with no editor of OpenSE's
}

// The next key goes down only where OpenSE takes it: it forgets a key that its interrupt leaves
// for an editor that is not there (while a line runs, or before the first starts) or over the last
// key before the editor took it, and takes a key as held that comes before the interrupt has let
// the same key go.
TEST_F(Spectrum, TheNextKeyWaitsUntilTheEditorCanTakeIt) {
    boot_opense();
    const struct {
        const char* state;
        std::vector<std::pair<u16, u8>> pokes;
        bool seen;
    } kStates[] = {
        {"before the editor starts, with RAM clear", {{0x5C3D, 0}, {0x5C3E, 0}}, false},
        {"the editor waits", {}, true},
        {"a line runs, with the main loop's handler in the slot", {{0xFF40, 0x03}}, false},
        {"the editor has not taken the last key", {{0x5C3B, 0x20}}, false},
        {"the interrupt counts down a key let go", {{0x5C04, 0x31}, {0x5C05, 2}}, false},
        {"... which its next scan forgets", {{0x5C04, 0x31}, {0x5C05, 1}}, true},
        {"the other set counts down", {{0x5C00, 0x0D}, {0x5C01, 5}}, false},
    };
    for (const auto& [state, pokes, seen] : kStates) {
        // ERR_SP points at the editor's handler; both sets of KSTATE are free.
        for (const auto& [address, value] : {std::pair<u16, u8>{0x5C3D, 0x40},
                                             {0x5C3E, 0xFF},
                                             {0xFF40, 0x7F},
                                             {0xFF41, 0x10},
                                             {0x5C3B, 0x00},
                                             {0x5C00, 0xFF},
                                             {0x5C04, 0xFF}}) {
            machine.write_mem(address, value);
        }
        for (const auto& [address, value] : pokes) machine.write_mem(address, value);
        EXPECT_EQ(machine.keys_seen(), seen) << state;
    }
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
    for (const char c : {'\1', 'v', 'n', '`', '\0'}) machine.set_key_ascii(c, true);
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
    EXPECT_TRUE(machine.keys_seen());  // it reads none
    run(2);
    const ScreenFrame frame = machine.frame();
    EXPECT_EQ(frame.at(32 + 8 * 2, 24 + 8 * 5), 0xFF0000u);  // ink
    EXPECT_EQ(frame.at(32 + 8 * 3, 24 + 8 * 5), 0x00FFFFu);  // paper
    EXPECT_EQ(machine.screen_text(),
              "Spectrum 48K border=1 frames=2 pc=8001 rom=built-in demo pattern (ours)\n");
}

}  // namespace
