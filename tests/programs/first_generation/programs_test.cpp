/*
 * Runs the c64 and apple-iie programs as child processes with chosen firmware, media and options,
 * and checks their dumps, messages, pictures and windows. The tests without a window start in a
 * fresh folder, except where the source tree is needed, so relative names in messages can be
 * compared whole. The window tests send clicks and keys to a program on a desktop and poll the
 * screen for an expected colour. Short 6502 programs written out as bytes give the c64 something
 * known to show.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace {

using test::deskpiece;
using test::Outcome;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

class FirstGeneration : public testing::Test {
protected:
    Outcome run(const std::string& machine, const test::Command& arguments) const {
        return test::run(deskpiece(machine, arguments), {.directory = dir.path()});
    }

    test::TempDir dir;
};

TEST_F(FirstGeneration, OpenRomsBootToReadyAndAnswerPrint) {
    // In the raw string \n is a backslash and an n, which --type turns into Return. The run starts
    // in the source tree, where the ROMs are found, so the picture needs its full path to land in
    // the test's folder.
    const Outcome c64 =
        test::run(deskpiece("c64", {"--open-roms", "--type", R"(print "hello, [desk]"\n)",
                                    "--print-screen", "--shot", dir.path("a.ppm")}),
                  {.directory = test::source_dir()});
    EXPECT_EQ(c64.status, 0) << c64.err;
    EXPECT_THAT(c64.out, HasSubstr(" status=booting ROMs roms=ROMs: BASIC KERNAL CHARGEN\n"));
    EXPECT_THAT(
        c64.out,
        ContainsRegex("\\[READY. +]\n\\[PRINT \"HELLO, \\[DESK]\" +]\n\\[HELLO, \\[DESK] +]"));
    // 880 x 680 pixels of three bytes are 1,795,200, and the header with P6, 880 680 and 255 adds
    // 15.
    EXPECT_EQ(test::read_bytes(dir.path("a.ppm")).size(), 1'795'215u);
    EXPECT_GT(test::count_pixels(test::read_ppm(dir.path("a.ppm")), 0x40318D), 50'000);
}

TEST_F(FirstGeneration, AStagedProgramRunsInALoneScreenDump) {
    // The first two bytes are the load address, low byte first. The code loads a nonzero value, so
    // bne is always taken and the CPU stays at $C005, the pc in the dump. The 9 bytes reported
    // below include the address.
    dir.write("hi.PRG", Bytes{0x00, 0xC0,        // load at $C000, where the demo starts
                              0xA9, 0x08,        // lda  #'H'
                              0x8D, 0x00, 0x04,  // sta  $0400
                              0xD0, 0xFE});      // bne  *
    EXPECT_THAT(run("c64", {"--media", "hi.PRG", "--power", "--print-screen"}).out,
                StartsWith("pc=c005 status=PRG staged at $c000 roms=no ROMs (PD demo)\n"
                           "---screen---\n[H   "));
    EXPECT_THAT(run("c64", {"--media", "hi.PRG", "--print-screen"}).out,
                StartsWith("pc=0000 status=inserted native type=0 payload=9 bytes - power on"));
}

TEST_F(FirstGeneration, BadFirmwareAndMediaAreReportedAndTheRunGoesOn) {
    dir.write("4k", Bytes(4096));
    // --rom and --kernal fill the same slot and the later one wins, as the messages say nothing of
    // "none". The 4096 bytes are the right size for the character ROM and wrong for the KERNAL and
    // the media.
    const Outcome c64 = run("c64", {"--kernal", "none", "--chargen", "4k", "--media", "4k", "--rom",
                                    "4k", "--basic", ".", "--print-screen"});
    EXPECT_EQ(c64.status, 0);
    EXPECT_EQ(c64.err,
              "BASIC ROM: cannot open ROM .\n"
              "KERNAL ROM: kernal ROM wrong size: 4096\n"
              "media: insert refused: expected .vdk, .d64 (174848), .prg or .crt\n");
    EXPECT_THAT(c64.out, HasSubstr("roms=ROMs: CHARGEN\n"));

    const Outcome apple = run("apple-iie", {"--rom", "4k", "--frames", "0", "--type", "HELLO",
                                            "--print-screen", "--shot", "a.ppm"});
    EXPECT_EQ(apple.status, 0);
    EXPECT_EQ(apple.err, "ROM: ROM must be 12288 or 16384 bytes, got 4096\n");
    EXPECT_THAT(apple.out, ContainsRegex("rom=no ROM \\(PD demo\\)\n.*\\[. O {37}]\n$"));
}

TEST_F(FirstGeneration, FilesLongerThanAnySlotTakesAreNotReadToTheirEnd) {
    // Resizing makes a sparse file on common file systems, so the 3 GiB take next to no disk
    // space.
    std::filesystem::resize_file(dir.write("huge.d64", ""), u64{3} << 30);
    const Outcome c64 =
        run("c64", {"--kernal", "/dev/zero", "--media", "huge.d64", "--print-screen"});
    EXPECT_EQ(c64.status, 0);
    EXPECT_EQ(c64.err,
              "KERNAL ROM: ROM /dev/zero is too large (more than 8192 bytes)\n"
              "media: insert refused: huge.d64 is too large (more than 1050688 bytes)\n");

    const Outcome apple = run("apple-iie", {"--rom", "/dev/zero", "--media", "huge.d64", "--frames",
                                            "0", "--print-screen", "--shot", "a.ppm"});
    EXPECT_EQ(apple.status, 0);
    EXPECT_EQ(apple.err,
              "ROM: ROM /dev/zero is too large (more than 16384 bytes)\n"
              "media: insert refused: huge.d64 is too large (more than 33553920 bytes)\n");
}

TEST_F(FirstGeneration, OpenRomsNameTheFileThatFailedInTheFirstFolderThatHasAny) {
    const auto open_roms = [&] { return run("c64", {"--open-roms", "--print-screen"}); };
    // One file is enough for the folder to be chosen, and the first one missing from it is then
    // named, here BASIC.
    dir.write("rom/open-roms/chargen_openroms.rom", Bytes(100));
    Outcome outcome = open_roms();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "--open-roms: cannot open ROM rom/open-roms/basic_generic.rom\n");

    dir.write("rom/open-roms/basic_generic.rom", Bytes(8192));
    dir.write("rom/open-roms/kernal_generic.rom", Bytes(8192));
    outcome = open_roms();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "--open-roms: rom/open-roms/chargen_openroms.rom: chargen ROM wrong size: 100\n");

    std::filesystem::remove(dir.path("rom/open-roms/chargen_openroms.rom"));
    std::filesystem::create_symlink("/dev/zero", dir.path("rom/open-roms/chargen_openroms.rom"));
    EXPECT_EQ(open_roms().err,
              "--open-roms: ROM rom/open-roms/chargen_openroms.rom is too large (more than 4096 "
              "bytes)\n");
}

TEST_F(FirstGeneration, TheCloneLooksForItsFreeRom) {
    const test::Command arguments = {"--laser128", "--print-screen", "--shot", "a.ppm"};
    EXPECT_EQ(run("apple-iie", arguments).err, "");
    // $F2 halts a 6502. The reset vector, filled with the same byte, gives $F2F2, which lies
    // inside the 12 KB ROM from $D000, so the first instruction jams the CPU.
    dir.write("free-rom/appleiie-free-rom.bin", Bytes(12288, 0xF2));
    EXPECT_THAT(
        run("apple-iie", arguments).out,
        HasSubstr(" status=CPU jammed (unofficial opcode) - reset rom=user ROM 12288 bytes"));
}

TEST_F(FirstGeneration, DisplayTestsReachThePicture) {
    const struct {
        const char* machine;
        test::Command arguments;
        u32 color;
    } kCases[] = {
        {"c64", {"--display-test", "text"}, 0x8B5429},
        {"apple-iie", {"--display-test", "dhgr"}, 0xE31E60},
        {"apple-iie", {"--display-test", "dhgr", "--dhgr-mono"}, 0xF0FFF0},
    };
    for (auto [machine, arguments, color] : kCases) {
        arguments.insert(arguments.end(), {"--shot", "a.ppm"});
        run(machine, arguments);
        EXPECT_GT(test::count_pixels(test::read_ppm(dir.path("a.ppm")), color), 400) << color;
    }
}

TEST_F(FirstGeneration, Failures) {
    const struct {
        const char* machine;
        test::Command arguments;
        int status;
        const char* err;
    } kCases[] = {
        {"c64",
         {"--shot", "none/a.ppm"},
         1,
         "cannot write screenshot none/a.ppm: No such file or directory\n"},
        {"c64",
         {"--shot", "/dev/full"},
         1,
         "failed writing screenshot /dev/full: No space left on device\n"},
        {"c64",
         {"--open-roms", "--shot", "a.ppm"},
         2,
         "--open-roms: cannot open ROM ../share/deskpiece-c64/rom/open-roms/basic_generic.rom\n"},
        {"apple-iie", {"--print-screen"}, 1, "no X display\n"},
    };
    for (const auto& c : kCases) {
        const Outcome outcome = run(c.machine, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
    // Failures must leave nothing behind, neither a.ppm nor the folder "none".
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

/// A program in a real window of the default size.
class FirstGenerationWindow : public testing::Test {
protected:
    static constexpr u32 kFocusBlue = 0x3C78DC;
    enum Button { power, reset, insert, eject, fast };

    // The enumerators stand in the order of the row on screen, 102 pixels apart: insert, with
    // value 2, is clicked at x = 68 + 204 = 272.
    void click(Button button) const { desktop.click(68 + 102 * button, 642); }
    void click_screen() const { desktop.click(480, 180); }
    // Polls, as the program draws in its own time; false means that the colour did not come before
    // the wait ran out.
    bool shows(u32 color, int least) const {
        return test::eventually(
            [&] { return test::count_pixels(desktop.screen(), color) >= least; });
    }
    // Comparing with `lit` inside the poll makes it wait for a lamp to go out as well as to light
    // up.
    bool lamp_is(Button button, bool lit) const {
        return test::eventually(
            [&] { return (desktop.screen().at(30 + 102 * button, 644) == 0x78FF96) == lit; });
    }

    test::Desktop desktop;
};

TEST_F(FirstGenerationWindow, C64TakesKeysOnceItsScreenIsClicked) {
    // A KERNAL that waits for Q, and then paints the border red.
    Bytes kernal = {0xA9, 0x7F, 0x8D, 0x00, 0xDC,  // lda #$7F, sta $DC00: column 7
                    0x2C, 0x01, 0xDC, 0x70, 0xFB,  // bit $DC01, bvs back: row 6
                    0xA9, 0x02, 0x8D, 0x20, 0xD0,  // lda #2, sta $D020
                    0xD0, 0xFE};                   // bne *
    kernal.resize(8192);
    // With 0 at 0x1FFC and 0xE0 here the reset vector is $E000, where the ROM begins and so the
    // code above.
    kernal[0x1FFD] = 0xE0;
    const test::TempDir dir;
    test::Process c64(deskpiece("c64", {"--kernal", dir.write("kernal", kernal)}),
                      desktop.launch());
    desktop.find_window("^Commodore 64 - Curioboard system widget$");

    click(power);
    ASSERT_TRUE(lamp_is(power, true));
    // With the machine on and its screen not clicked, these keys must neither reach the KERNAL nor
    // end the run.
    desktop.xdotool({"key", "q", "Escape"});
    click_screen();
    // Waiting for the focus colour gives the earlier q time to show an effect; absence cannot be
    // polled for, so the next line looks once.
    ASSERT_TRUE(shows(kFocusBlue, 2000));
    EXPECT_EQ(test::count_pixels(desktop.screen(), 0x883932), 0);
    desktop.xdotool({"key", "q"});
    EXPECT_TRUE(shows(0x883932, 5000));

    // This switches the machine off, after which q is no longer typed into it but ends the run.
    click(power);
    desktop.xdotool({"key", "q"});
    EXPECT_EQ(c64.wait().status, 0);
}

TEST_F(FirstGenerationWindow, AppleIIeFollowsItsButtonsAndItsSize) {
    test::Process apple(deskpiece("apple-iie", {"--power"}), desktop.launch());
    const std::string window = desktop.find_window("^Apple IIe - Curioboard system widget$");
    click(fast);
    ASSERT_TRUE(lamp_is(fast, true));
    click(power);
    ASSERT_TRUE(lamp_is(power, false));

    click_screen();
    desktop.xdotool({"windowsize", window, "1200", "900"});
    // x = 1190 is ten pixels from the new right edge, so the focus frame must have been drawn for
    // the new size.
    EXPECT_TRUE(test::eventually([&] { return desktop.screen().at(1190, 450) == kFocusBlue; }));
    desktop.xdotool({"windowsize", window, "600", "500"});
    EXPECT_TRUE(test::eventually([&] { return desktop.screen().at(597, 250) == 0xFFFFFF; }))
        << "the old picture stays in the margin";
    desktop.xdotool({"key", "Escape"});
    EXPECT_EQ(apple.wait().status, 0);
}

}  // namespace
