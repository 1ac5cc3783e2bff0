/*
 * Runs the programs of seven machines as processes of their own and checks their exit status,
 * output and pictures. The tests over kPrograms hold for every machine in it: each greets, answers
 * typed commands, and loads media that it wrapped itself while another machine refuses them. The
 * remaining tests take one machine each for modes, bad ROMs, the test pattern, failures and a real
 * window. Most compare exact text, so a change to a program's wording has to be made here as well.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace {

using test::deskpiece;
using test::Outcome;
using testing::HasSubstr;
using testing::StartsWith;

/// A screen dump's rows run together, so that it does not matter where the text wraps.
std::string screen_text(const std::string& dump) {
    std::string text;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        // Takes off the brackets but keeps the padding; lines without a bracket, such as the
        // status, are dropped. On the VIC-20's 22 columns, for instance, the 36 characters of its
        // modes line run over two rows and are joined again here.
        if (line.starts_with('[')) text += line.substr(1, line.size() - 2);
    }
    return text;
}

struct Program {
    std::string name;
    // What the screen's text must begin with, whereas modes and info may stand anywhere in it.
    const char* banner;
    const char* modes;
    const char* info;
    // The byte at offset 4 of a file that the program wraps. It is different in each row of the
    // table.
    u8 vdk_id;
    // The colour, as 0xRRGGBB, that must fill more than 50,000 pixels of the picture.
    u32 background;
};

const Program kPrograms[] = {
    {"cpc464", "CPC 464 - 64K RAM", "MODES: 0=1 40COL 1=0 20COL 2=2 80COL ",
     "Amstrad CPC 464 Zilog Z80 4000000 HZ RAM 64K", 12, 0x0000A0},
    {"coco2", "COLOR COMPUTER 2 - 64K", "MODES: 0=TEXT 32X16 1=PMODE 256X192 2=TEXT 64X24 ",
     "Tandy Color Computer 2 Motorola 6809E 894886 HZ RAM 64K", 15, 0x0030A0},
    {"pet4032", "PET 4032 - 32K RAM", "MODES: 0=TEXT 40X25 1=GRAPHICS CHARS ",
     "Commodore PET 4032 MOS 6502 1000000 HZ RAM 32K", 14, 0x001880},
    {"vic20", "VIC-20 3583 BYTES FREE", "MODES: 0=TEXT 22X23 1=HIRES 176X184 ",
     "Commodore VIC-20 MOS 6502 1022727 HZ RAM 5K (+expansion)", 11, 0x0020A0},
    {"bbc-micro-b", "BBC MICRO MODEL B - 32K",
     "MODES: 0=7 TELETEXT 1=0 80COL 2=1 40COL 3=2 20COL 4=4 MONO 5=5 ",
     "BBC Micro Model B MOS 6502 2000000 HZ RAM 32K", 10, 0x0000A0},
    {"c128", "C128 - 128K RAM, 8502+Z80", "MODES: 0=40COL VIC 1=80COL VDC 2=HIRES 320X200 ",
     "Commodore 128 MOS 8502 + Z80 1000000 HZ RAM 128K", 16, 0x002090},
    {"ti994a", "TI-99/4A - TMS9900 3MHZ", "MODES: 0=TEXT 32X24 1=GRAPHICS 256X192 2=TEXT 40X24 ",
     "TI-99/4A TMS9900 3000000 HZ RAM 16K VDP + 256B scratch", 13, 0x2040C0},
};

struct EveryProgram : testing::TestWithParam<Program> {
    // Can be set here because gtest stores the parameter before it constructs the fixture.
    const Program& program = GetParam();
    test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(, EveryProgram, testing::ValuesIn(kPrograms), [](const auto& info) {
    // Test names may not contain a hyphen, so bbc-micro-b becomes bbc. Without a hyphen find gives
    // npos, and substr keeps the whole name. What is left must stay unique.
    return info.param.name.substr(0, info.param.name.find('-'));
});

TEST_P(EveryProgram, GreetsAnswersAndShowsItsScreen) {
    // The doubled backslash passes a backslash and an n, not a line break. The command must have
    // been answered by the time of the dump even though no frames are asked for.
    const Outcome run =
        test::run(deskpiece(program.name, {"--frames", "0", "--type", "help\\n", "--print-screen",
                                           "--shot", dir.path("a.ppm")}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(screen_text(run.out), StartsWith(program.banner));
    EXPECT_THAT(screen_text(run.out), HasSubstr(program.modes));
    EXPECT_GT(test::count_pixels(test::read_ppm(dir.path("a.ppm")), program.background), 50'000);
}

TEST_P(EveryProgram, LoadsWhatItWrapsAndNobodyElseDoes) {
    const std::string wrapped = dir.path("wrapped");
    EXPECT_EQ(
        test::run(deskpiece(program.name, {"--wrap-vdk", dir.write("in", "0123456789"), wrapped}))
            .out,
        "wrapped 10 bytes -> " + wrapped + "\n");
    // With at, a file that is too short throws and fails the test instead of being read past its
    // end.
    EXPECT_EQ(test::read_bytes(wrapped).at(4), program.vdk_id);

    // The dump is text and does not depend on the window, so the smallest size will do.
    const test::Command arguments = {"--size", "1x1",     "--frames",      "0", "--media", wrapped,
                                     "--type", "info\\n", "--print-screen"};
    const Outcome own = test::run(deskpiece(program.name, arguments));
    EXPECT_THAT(own.out, StartsWith("status=media staged at $"));
    EXPECT_THAT(screen_text(own.out), HasSubstr(program.info));
    EXPECT_THAT(screen_text(own.out), HasSubstr("MEDIA: VDK type=1 payload=10 bytes"));

    // The C128 stands in as the wrong machine for all the others, and the VIC-20 for the C128
    // itself. A refusal is only reported: the program goes on and ends with 0.
    const Outcome other =
        test::run(deskpiece(program.name == "c128" ? "vic20" : "c128", arguments));
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.err, "media: insert refused: VDK is for a different machine\n");
}

TEST(SecondGeneration, DumpsTheChosenMode) {
    const Outcome run =
        test::run(deskpiece("coco2", {"--mode", "1", "--frames", "2", "--print-screen"}));
    // The cycles are 32 times 17,898, or 572,736, and 7 more for the reset.
    std::string expected =
        "status=PD demo firmware (no ROM) roms=none (PD demo firmware) mode=PMODE 256X192 "
        "cycles=572743\n---screen---\n";  // the reset, then 2 + 30 frames of 17,898
    std::vector<std::string> rows = {"MODE PMODE 256X192", "READY", ">"};
    // Fills up with empty rows to the 16 of the text screen. Each is then padded to 32 columns, so
    // no row may be longer, or the unsigned subtraction would wrap.
    rows.resize(16);
    for (const std::string& row : rows)
        expected += "[" + row + std::string(32 - row.size(), ' ') + "]\n";
    EXPECT_EQ(run.out, expected);
}

TEST(SecondGeneration, ReportsBadRomsAndGoesOn) {
    test::TempDir dir;
    dir.write("2k", Bytes(2048));
    // The same 2,048 bytes are wrong for the kernal and right for the character set, so only
    // chargen is listed as the user's. Mode 7 does not exist on this machine; it leaves the text
    // mode in place without a message.
    const Outcome run =
        test::run(deskpiece("pet4032", {"--rom", "2k", "--rom-dos", "2k", "--rom-edit", "none",
                                        "--rom-basic", "/dev/zero", "--rom-chargen", "2k",
                                        "--media", "/dev/zero", "--mode", "7", "--print-screen"}),
                  {.directory = dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "ROM rom: kernal ROM must be 4096 bytes, got 2048\n"
              "ROM dos: unknown ROM slot dos\n"
              "ROM edit: cannot open none\n"
              "ROM basic: /dev/zero is too large (more than 8192 bytes)\n"
              "media: insert refused: /dev/zero is too large (more than 16777216 bytes)\n");
    EXPECT_THAT(run.out,
                StartsWith("status=user ROM boot roms=chargen (user-supplied) mode=TEXT 40X25 "));
}

TEST(SecondGeneration, ShootsTheTestPattern) {
    test::TempDir dir;
    test::run(deskpiece(
        "vic20", {"--display-test", "--size", "640x680", "--screenshot", dir.path("a.png")}));
    const ScreenFrame picture = test::read_png(dir.path("a.png"));
    // Comparing pairs shows both sizes in one failure message.
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(640, 680));
    EXPECT_GT(test::count_pixels(picture, 0xFF40FF), 1000);
}

// A failed wrap ends with 2, a failed screenshot with 1. The path none/out already fails to open,
// while Linux's /dev/full opens and then refuses the data, so both kinds of error are covered.
// /dev/null reads as an empty file, which is accepted as input.
TEST(SecondGeneration, Failures) {
    const struct {
        test::Command arguments;
        int status;
        const char* err;
    } cases[] = {
        {{"--wrap-vdk", "none", "out"}, 2, "cannot read none\n"},
        {{"--wrap-vdk", "/dev/zero", "out"},
         2,
         "/dev/zero is too large (more than 16777216 bytes)\n"},
        {{"--wrap-vdk", "/dev/null", "none/out"},
         2,
         "cannot write none/out: No such file or directory\n"},
        {{"--wrap-vdk", "/dev/null", "/dev/full"},
         2,
         "failed writing /dev/full: No space left on device\n"},
        {{"--shot", "/dev/full"},
         1,
         "failed writing screenshot /dev/full: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = test::run(deskpiece("pet4032", c.arguments));
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(SecondGeneration, WorksInARealWindow) {
    constexpr u32 kBackground = 0x001880, kMagentaBar = 0xFF40FF, kPowerOffText = 0x7896DC;
    test::Desktop desktop;
    // Declared after the desktop, so that it is destroyed first.
    test::Process pet(deskpiece("pet4032"), desktop.launch());
    desktop.find_window("^Commodore PET 4032 - Curioboard system widget$");
    const auto shows = [&](u32 color) {
        // More than 500 pixels are asked for, so that a few stray ones of the same colour do not
        // count.
        return test::eventually([&] { return test::count_pixels(desktop.screen(), color) > 500; });
    };
    const auto click_button = [&](int index) { desktop.click(68 + 102 * index, 642); };
    enum { power, reset };

    ASSERT_TRUE(shows(kPowerOffText));
    click_button(power);
    // Each step waits for its screen before the next input, so the keys below are not sent before
    // the machine is on.
    ASSERT_TRUE(shows(kBackground));
    // The BackSpace has to remove the q, or the line would not read run and the bar would not
    // appear.
    desktop.xdotool({"key", "q", "BackSpace", "r", "u", "n", "Return"});
    ASSERT_TRUE(shows(kMagentaBar));
    click_button(reset);
    ASSERT_TRUE(shows(kBackground));
    click_button(power);
    ASSERT_TRUE(shows(kPowerOffText));
    desktop.xdotool({"key", "Escape"});
    EXPECT_EQ(pet.wait().status, 0);
}

}  // namespace
