// The main that all panel programs share, as the Apple IIGS runs it.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "base/text.h"
#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace {

using test::Command;
using testing::HasSubstr;
using testing::StartsWith;

// Expected on stderr when no firmware option is given, and when --emutos comes after --demo. With
// --demo last there is no such line, so the later option decides.
constexpr char kNoFreeRom[] =
    "no free ROM bundled for Apple IIgs (licence-checked, link-list only); demo firmware\n";
// The branch's offset, $FE, is -2 counted from the byte after the instruction, so it lands on
// itself. A machine with this ROM stays busy for ever and never reads a key.
const Bytes kEndlessRom = {0x80, 0xFE};  // bra *

Command iigs(const Command& arguments) { return test::deskpiece("apple-iigs", arguments); }

TEST(PanelMain, ChoosesFirmwareDiskAndPower) {
    const test::TempDir dir;
    dir.write("a.rom", kEndlessRom);
    dir.write("a.dsk", Bytes(256));
    const struct {
        Command arguments;
        const char* status;
        // Compared for equality, so a case that leaves this out demands an empty stderr.
        const char* err = "";
    } cases[] = {
        {{}, "demo firmware (ours)", kNoFreeRom},
        {{"--demo", "--emutos"}, "demo firmware (ours)", kNoFreeRom},
        {{"--free-rom", "--demo"}, "demo firmware (ours)"},
        {{"--demo", "--rom", "a.rom"}, "executing inserted ROM"},
        {{"--demo", "--no-power"}, "demo disk inserted\n"},
        {{"--demo", "--no-power", "--no-demo-disk", "--rom", ""}, "powered off\n"},
        {{"--demo", "--no-power", "--disk", ""}, "powered off\n"},
        {{"--demo", "--no-power", "--disk", "a.dsk"}, "disk inserted: a.dsk\n"},
    };
    for (const auto& [own, status, err] : cases) {
        SCOPED_TRACE(testing::PrintToString(own));
        // These come before the case's own options, whose order among themselves matters. The time
        // limit of 1 ms ends the run though no picture file is named.
        Command arguments = {"--screenshot-after-ms", "1", "--print-screen"};
        arguments.insert(arguments.end(), own.begin(), own.end());
        const test::Outcome outcome = test::run(iigs(arguments), {.directory = dir.path()});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, err);
        // Compared as a prefix, because the status line may go on after the text. The cases that
        // end in a line break also require that nothing follows.
        EXPECT_THAT(outcome.out, StartsWith(std::string("status=") + status));
        // The dot must match line breaks too, as it does in POSIX extended syntax, for all the
        // rows to fit between the markers. The $ then requires the dump to end with its closing
        // line.
        EXPECT_THAT(outcome.out, testing::ContainsRegex("\n---screen---\n.*\n---\n$"));
    }
}

// Each failure must leave stdout empty although a dump was asked for. /dev/zero never ends, so the
// size messages can come only from a reader that stops at its limit; odd.vdk, at 100 bytes, is
// shorter than a single 256-byte sector.
TEST(PanelMain, BadInputEndsWithItsMessageAndStatus2) {
    const test::TempDir dir;
    dir.write("odd.vdk", Bytes(100));
    const struct {
        Command arguments;
        const char* err;
    } cases[] = {
        {{"-x"}, "unknown option -x (try --help)\n"},
        {{"--rom"}, "--rom needs a value\n"},
        {{"--disk"}, "--disk needs a value\n"},
        {{"--rom", "missing"}, "cannot open missing\n"},
        {{"--rom", "."}, "cannot open .\n"},
        {{"--rom", "/dev/zero"}, "Apple IIgs ROM must be 1..256K bytes\n"},
        {{"--disk", "missing"}, "cannot open disk image\n"},
        {{"--disk", "/dev/zero"}, "disk image too large (>64MiB)\n"},
        {{"--disk", "odd.vdk"}, "not RIGVDK1 and not a whole number of 256-byte sectors\n"},
    };
    for (const auto& [own, err] : cases) {
        Command arguments = {"--demo", "--screenshot-after-ms", "1", "--print-screen"};
        arguments.insert(arguments.end(), own.begin(), own.end());
        const test::Outcome outcome = test::run(iigs(arguments), {.directory = dir.path()});
        EXPECT_EQ(outcome.status, 2) << err;
        EXPECT_EQ(outcome.err, err);
        EXPECT_EQ(outcome.out, "");
    }
}

/// The demo console's ink between two heights of a picture of the window.
int ink_between(ScreenFrame picture, int top, int bottom) {
    // Blanks the rows above top and those from bottom on, so top itself is counted and bottom is
    // not. The picture is taken by value, which leaves the caller's as it was. Bottom must not
    // exceed the picture's height, or the second rectangle's height goes negative.
    picture.fill({0, 0, picture.width, top}, 0);
    picture.fill({0, bottom, picture.width, picture.height - bottom}, 0);
    return test::count_pixels(picture, 0xE8F0FF);
}

/// The first line under the console's prompt.
constexpr int kFirstLineTop = 210, kFirstLineBottom = 230;

/// More than a run with a ROM has time to type, at two frames of its instructions for each key.
/// The demo console, whose frames cost next to nothing, takes it all in a moment.
const std::string kLongText(100'000, 'x');

// If the field is missing, this records a failure and gives 0, so that a caller's lower bound
// fails as well.
int frames_in(std::string_view dump) {
    constexpr std::string_view kFrames = "frames=";
    const std::size_t at = dump.find(kFrames);
    EXPECT_NE(at, dump.npos) << dump;
    return at == dump.npos ? 0 : base::leading_int(dump.substr(at + kFrames.size()));
}

TEST(PanelMain, TypesOnceAndLetsASignalEndALongText) {
    const test::TempDir dir;
    // Runs beside the second program until the signal. Its own limit is over sixteen minutes away,
    // so a prompt end can only come from SIGTERM.
    test::Process busy(iigs({"--rom", dir.write("a.rom", kEndlessRom), "--fast", "--type",
                             kLongText, "--screenshot-after-ms", "999999"}));
    const std::string typed =
        test::run(iigs({"--type", "ZQJ", "--screenshot-after-ms", "7500", "--print-screen"})).out;
    EXPECT_THAT(typed, HasSubstr("ZQJ"));
    // The first and last finds agree only if the text occurs once. They would also agree if it
    // were absent, which the check before rules out.
    EXPECT_EQ(typed.find("ZQJ"), typed.rfind("ZQJ"));

    busy.signal(SIGTERM);
    // Status 0 means that the program caught the signal and ended in order, instead of being
    // killed by it.
    EXPECT_EQ(busy.wait().status, 0);
}

TEST(PanelMain, TypesAheadOfTheClockAndStillStopsInTime) {
    const test::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    // Started before the demo run and waited for after it, so that the two overlap. One after the
    // other they would take at least 6.4 s, beyond the 4.7 s allowed below.
    test::Process unfinished(iigs({"--rom", dir.write("a.rom", kEndlessRom), "--type", kLongText,
                                   "--screenshot-after-ms", "3200", "--print-screen"}));
    const std::string dump =
        test::run(iigs({"--type", kLongText, "--screenshot-after-ms", "3200", "--print-screen"}))
            .out;
    const std::string cut_short = unfinished.wait().out;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Paced, the 0.7 s of typing would have run 35 frames; ahead of the clock it runs many more.
    EXPECT_GT(frames_in(dump), 125 + 100);
    EXPECT_THAT(dump, testing::ContainsRegex("\nx+ *\n"));
    // At the 50 frames a second that the comment above implies, 3.2 s come to 160 frames, so a
    // paced run cannot reach 225. The next line bounds it from above: the whole text at two frames
    // a key would need 200,000, and fewer show that it was cut short.
    EXPECT_GT(frames_in(cut_short), 125 + 100);
    EXPECT_LT(frames_in(cut_short), 2 * std::ssize(kLongText));
    EXPECT_LT(took.count(), 3.2 + 1.5);
}

TEST(PanelMain, AScreenshotWaitsAsLongAsItIsAskedTo) {
    const test::TempDir dir;
    const test::Outcome outcome =
        test::run(iigs({"--type", "xyz", "--screenshot", "shot.png", "--screenshot-after-ms",
                        "4000", "--print-screen"}),
                  {.directory = dir.path()});
    // Stops here on failure, since the picture read below may then not exist.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("\nx"));
    EXPECT_GT(ink_between(test::read_png(dir.path("shot.png")), kFirstLineTop, kFirstLineBottom),
              0);
}

class PanelWindow : public testing::Test {
protected:
    static constexpr u32 kLampOn = 0x46F06E, kLampOff = 0x843C3C, kOutline = 0x161412;

    // The values are the buttons' places from left to right, from which press works out where to
    // click.
    enum Button { power, reset, disk, rom, speed, ram };

    void SetUp() override { open({}); }

    void open(const Command& more) {
        test::Launch launch = desktop.launch(dir.path());
        // The names are relative to the launch folder. The files need not exist yet: a test writes
        // them after the program has started, before it presses the button that reads them.
        launch.environment.insert(launch.environment.end(),
                                  {"DESKPIECE_ROM=a.rom", "DESKPIECE_DISK=a.dsk"});
        Command arguments = {"--demo", "--no-demo-disk", "--print-screen"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        program.emplace(iigs(arguments), launch);
        window = desktop.find_window("^DESKPIECE APPLE IIGS - Curioboard system widget$");
        // Waiting for the lamp means that a test begins with a machine that is on and drawn. A
        // failure here during SetUp makes gtest skip the test's body.
        ASSERT_TRUE(shows(1018, 560, kLampOn));
    }

    int ink_between(int top, int bottom) const {
        // The leading :: is needed, for the member hides the free function of the same name.
        return ::ink_between(desktop.screen(), top, bottom);
    }

    bool shows(int x, int y, u32 color) const {
        // Takes a fresh picture of the desktop on each try, as a click or key takes effect only
        // some time later.
        return test::eventually([&] { return desktop.screen().at(x, y) == color; });
    }
    // For example, speed is 4, so its click lands at 120 + 684 = 804, next to the point at 800
    // where a test looks for the lit button.
    void press(Button button) const { desktop.click(120 + 171 * button, 740); }
    void drag(const char* x, const char* y, const char* to_x, const char* to_y) const {
        desktop.xdotool(
            {"mousemove", x, y, "mousedown", "1", "mousemove", to_x, to_y, "mouseup", "1"});
    }

    /// Ends the program with Escape, and gives its screen dump.
    std::string escape() {
        desktop.xdotool({"key", "Escape"});
        const test::Outcome outcome = program->wait();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    }

    test::TempDir dir;
    test::Desktop desktop;
    // Declared after the folder and the desktop so that it is destroyed before them. It is
    // optional because open starts the program, with options that differ by fixture.
    std::optional<test::Process> program;
    std::string window;
};

TEST_F(PanelWindow, ButtonsInsertWhatTheEnvironmentNames) {
    dir.write("a.rom", kEndlessRom);
    dir.write("a.dsk", Bytes(256));
    press(power);
    EXPECT_TRUE(shows(1018, 560, kLampOff));
    press(disk);
    EXPECT_TRUE(shows(1036, 622, 0x50FF78)) << "the drive lamp";
    press(speed);
    EXPECT_TRUE(shows(800, 729, 0x41BD69)) << "the lit button";
    // The order counts: the ROM goes in while the power is off, then the machine starts, and reset
    // comes last, so its status is the one in the dump.
    for (const Button button : {rom, power, reset}) press(button);
    const std::string dump = escape();
    EXPECT_THAT(dump, StartsWith("status=reset\n"));
    // The ROM's one instruction jumps to itself, so this address does not depend on when Escape
    // arrives.
    EXPECT_THAT(dump, HasSubstr("pc=fc0000"));
}

// A plain open of a FIFO for reading blocks until somebody writes, and nobody does here. Escape
// must still be answered, and the ROM's message is the one left because its button was pressed
// last.
TEST_F(PanelWindow, ButtonsDoNotWaitForAFifo) {
    test::make_fifo(dir.path("a.rom"));
    test::make_fifo(dir.path("a.dsk"));
    press(power);
    EXPECT_TRUE(shows(1018, 560, kLampOff));
    press(disk);
    press(rom);
    EXPECT_THAT(escape(), StartsWith("status=Apple IIgs ROM must be 1..256K bytes\n"));
}

TEST_F(PanelWindow, TheSixthButtonChangesTheRam) {
    for (const Button button : {power, ram}) press(button);
    EXPECT_THAT(escape(), StartsWith("status=RAM 256K\n"));
}

TEST_F(PanelWindow, TypedKeysReachTheScreen) {
    // The pointer goes over the window first, because the keyboard follows it here. Of the three
    // Returns, the first ends the line and the others leave two blank rows before the Z.
    desktop.xdotool({"mousemove", "500", "300", "type", "Hi, 42\r\r\rZ"});
    // The last key is the only one to leave ink on the lower part of the console.
    EXPECT_TRUE(test::eventually([&] { return ink_between(240, 800) > 0; }));
    EXPECT_THAT(escape(), testing::ContainsRegex("Hi, 42 *\n *\n *\nZ "));
}

class TypingPanel : public PanelWindow {
protected:
    // Replaces the base's SetUp instead of adding to it, since the text has to be given at launch.
    void SetUp() override { open({"--type", kLongText}); }
};

TEST_F(TypingPanel, GoesOnDrawingAndAnsweringWhileItTypes) {
    // Must come straight after open: it needs a window already drawn that the text has not yet
    // reached.
    EXPECT_EQ(ink_between(kFirstLineTop, kFirstLineBottom), 0);
    EXPECT_TRUE(test::eventually([&] { return ink_between(kFirstLineTop, kFirstLineBottom) > 0; }));
    EXPECT_THAT(escape(), testing::ContainsRegex("\nx+ *\n"));
}

TEST_F(PanelWindow, TheBodyIsResizedDraggedAndKeptInTheWindow) {
    drag("1060", "760", "520", "420");
    EXPECT_TRUE(shows(529, 200, kOutline));
    // Moves the body by 500 across and 300 down, which takes the edge seen at (529, 200) to (1029,
    // 500).
    drag("100", "40", "600", "340");
    EXPECT_TRUE(shows(1029, 500, kOutline));
    EXPECT_TRUE(shows(800, 330, kOutline));
    // That edge would now lie outside a window 700 wide, so the body has to come back in for the
    // outline to show at x 450.
    desktop.xdotool({"windowsize", window, "700", "500"});
    EXPECT_TRUE(shows(450, 100, kOutline));
    escape();
}

}  // namespace
