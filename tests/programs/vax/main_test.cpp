/*
 * Runs the VAX program as a user would and checks it from outside: a scripted run by its complete
 * output and picture, refused arguments by status and message, and a live window by mouse, keys
 * and the pixels of the cursor. The window test relies on the screen layout that the scripted run
 * spells out, where the first prompt is on row 6, counted from 0.
 */
#include <gmock/gmock.h>

#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace {

using test::Command;

constexpr u32 kAmber = 0xFFBE5A, kGreen = 0x78FF96;

Command vax(const Command& arguments) { return test::deskpiece("vax", arguments); }

TEST(VaxProgram, AScriptRunsTheDemoAndTalksToTheMonitor) {
    const test::TempDir dir;
    dir.write("a.rom", Bytes(4096));
    dir.write("a.tap", Bytes(4));
    // The run starts in the temporary directory, so the bare file names resolve there. The typed
    // text holds a real newline, which enters the first line, and then a backslash and an n, which
    // this program echoes as they are.
    const test::Outcome outcome =
        test::run(vax({"--rom", "a.rom", "--media", "a.tap", "--phosphor", "green", "--type",
                       "show system\nx\\n", "--print-screen", "--shot", "a.ppm"}),
                  {.directory = dir.path()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The dump is the whole screen: 10 rows with text and 14 empty ones make 24.
    EXPECT_EQ(outcome.out,
              "DESKPIECE VAX - CLEAN ROOM SCOPING SKELETON\n"
              "MICROVAX II / VAXSTATION 3100 CLASS - SUBSET CORE\n"
              "USER FIRMWARE PRESENT (NOT EXECUTED IN PILOT)\n"
              "MEDIA: native type=0 payload=4 bytes\n"
              ">>> PD DEMO: COUNT R0 TO 10 IN VAX SUBSET CODE\n"
              ">>> HALT  R0=10  INSTR=32\n"
              ">>> show system\n"
              "DESKPIECE VAX SUBSET CORE, 16MB RAM MODEL\n"
              "PC=4107 R0=10 INSTR=32\n"
              ">>> x\\n\n" +
                  std::string(14, '\n'));
    const ScreenFrame picture = test::read_ppm(dir.path("a.ppm"));
    EXPECT_GT(test::count_pixels(picture, kGreen), 500);
    // Not one amber pixel may remain, so the option has to reach everything that is drawn.
    EXPECT_EQ(test::count_pixels(picture, kAmber), 0);
}

TEST(VaxProgram, ReportsWhatItCannotUse) {
    const struct {
        Command arguments;
        int status;
        const char* err;
    } cases[] = {
        {{"--phosphor", "purple", "--display", "40"}, 2, "bad --display 40\n"},
        {{"--phosphor", "purple"}, 2, "bad --phosphor purple\n"},
        {{"--rom", "missing", "--shot", "a.ppm"}, 0, "ROM: cannot open firmware missing\n"},
        {{"--rom", "/dev/zero", "--shot", "a.ppm"},
         0,
         "ROM: firmware /dev/zero is too large (more than 1048576 bytes)\n"},
        {{"--print-screen"}, 1, "no X display\n"},
    };
    for (const auto& [arguments, status, err] : cases) {
        const test::Outcome outcome = test::run(vax(arguments));
        EXPECT_EQ(outcome.status, status) << err;
        EXPECT_EQ(outcome.err, err);
    }
}

TEST(VaxProgram, TakesButtonsAndKeysInARealWindow) {
    const test::Desktop desktop;
    test::Process program(vax({}), desktop.launch());
    desktop.find_window("^VAX .MicroVAX / VAXstation. - Curioboard system widget$");
    // The cursor is the only solid block on the screen.
    const auto cursor_at = [&](int col, int row) {
        // Multiplying before dividing keeps the fraction of a column's width: column 5 starts at
        // 359 + 2095 / 80 = 385, and the 1 added steps inside the block, to 386.
        const int x = 359 + 419 * col / 80 + 1, y = 71 + 10 * row + 1;
        return test::eventually([&] {
            const ScreenFrame screen = desktop.screen();
            for (int i = 0; i < 4 * 8; ++i) {
                if (screen.at(x + i % 4, y + i / 4) != kAmber) return false;
            }
            return true;
        });
    };
    const auto power = [&] { desktop.click(70, 640); };

    power();
    EXPECT_TRUE(cursor_at(4, 6));
    // Typed before the click on the screen, this must have no effect: a line entered here would
    // push the prompt below row 9, where the cursor is expected after "help", its answer and a
    // "q".
    desktop.xdotool({"type", "unheard\r"});
    desktop.click(560, 250);
    desktop.xdotool({"type", "help\rq"});
    EXPECT_TRUE(cursor_at(5, 9));
    desktop.click(170, 640);  // RESET
    EXPECT_TRUE(cursor_at(4, 6));
    power();
    // With the power on, "q" was text at the prompt; with it off, it ends the program.
    desktop.xdotool({"type", "q"});
    EXPECT_EQ(program.wait().status, 0);
}

}  // namespace
