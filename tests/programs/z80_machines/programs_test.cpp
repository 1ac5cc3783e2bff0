// The TRS-80 and ZX81 programs, in what they have beyond the plain panel's.
#include <gmock/gmock.h>

#include <list>
#include <set>

#include "base/text.h"
#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace {

using test::Command;
using test::Outcome;
using testing::HasSubstr;

class Z80Machines : public testing::Test {
protected:
    test::TempDir dir;

    /// A run that ends by itself once its machine has run some frames. A later
    /// --screenshot-after-ms wins.
    test::Process start(const std::string& machine, Command arguments, const char* in = "here") {
        arguments.insert(arguments.begin(), {"--print-screen", "--screenshot-after-ms", "500"});
        return test::Process(test::deskpiece(machine, arguments), {.directory = dir.path(in)});
    }
    void SetUp() override { dir.write("here/13k.rom", Bytes(13 * 1024, 0x76)); }
};

/// The rows of a screen dump below the one that holds `mark`, without the blanks at their ends,
/// down to the last that shows anything.
std::vector<std::string> rows_below(const std::string& dump, const std::string& mark) {
    std::vector<std::string> rows;
    for (std::size_t start = dump.find('\n', dump.find(mark)) + 1, end;
         (end = dump.find('\n', start)) != dump.npos && !dump.substr(start).starts_with("---\n");
         start = end + 1) {
        const std::string row = dump.substr(start, end - start);
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

TEST_F(Z80Machines, ShowTheirBannerAndDiskAndEchoWhatIsTyped) {
    // Typing starts at 0.4 s on the TRS-80 and 2.5 s on the ZX81, and runs ahead of the clock. The
    // line ends in the two characters of "\n", which are Return.
    const std::string typed = "Hello 2+2 \"ok\" 1100\\n(a=b*c-d/e;f,g.h:i<j>k?)\\n";
    test::Process trs80 = start("trs80", {"--type", typed, "--screenshot-after-ms", "3500"});
    test::Process zx81 = start("zx81", {"--type", typed, "--screenshot-after-ms", "3500"});

    const std::string trs80_dump = trs80.wait().out;
    EXPECT_THAT(trs80_dump.substr(0, trs80_dump.find("BELOW:")),
                testing::MatchesRegex("pc=0... status=running demo firmware\n---screen---\n"
                                      "DESKPIECE TRS-80 MODEL I/III DEMO +.\n"
                                      "CLEAN-ROOM WIDGET - NO ROM INSIDE +\n"
                                      "INSERT YOUR OWN ROM \\+ .VDK, POWER ON +\n"
                                      "DESKPIECE TRS-80 DEMO DISK - SECTOR 1 OK - WRITT +\n"
                                      "TYPE - KEYS ECHO "));
    EXPECT_THAT(rows_below(trs80_dump, "BELOW:"),
                testing::ElementsAre("Hello 2+2 \"ok\" 1100", "(a=b*c-d/e;f,g.h:i<j>k?)"));

    const std::string zx81_dump = zx81.wait().out;
    EXPECT_THAT(zx81_dump.substr(0, zx81_dump.find("BELOW:")),
                testing::MatchesRegex("pc=0... ramtop=0000 status=running demo firmware\n"
                                      "---screen---\nDESKPIECE ZX81 DEMO +.\n"
                                      "CLEAN-ROOM - NO ROM INSIDE +\n"
                                      "INSERT YOUR ROM \\+ .VDK, POWER ON\n +\n"
                                      "DESKPIECE ZX81 DEMO DISK - SEC +\n"
                                      "TYPE - KEYS ECHO "));
    EXPECT_THAT(rows_below(zx81_dump, "BELOW:"),
                testing::ElementsAre("HELLO 2+2 \"OK\" 1100", "(A=B*C-D/E;F,G.H:I<J>K?)"));
}

// Keys at 13 a second, each held 40 ms, then taps with no hold at all. The last one goes to the
// bottom row, where nothing else is, so its ink shows that every key has been taken.
TEST_F(Z80Machines, TheTrs80TakesKeysFromItsWindowWholeAndInOrder) {
    constexpr u32 kInk = 0xF2F2EB;
    constexpr Rect kBottomRow = {55, 500, 990, 32};

    const test::Desktop desktop;
    test::Process process(test::deskpiece("trs80", {"--print-screen"}), desktop.launch());
    desktop.find_window("^DESKPIECE TRS-80 ");
    desktop.xdotool(
        {"mousemove", "500", "300", "type", "--delay", "77", "Hello 2+2 \"ok\" 1100\r"});
    Command taps;
    for (const std::string key : {"a", "a", "b", "b", "1", "1", "2", "2"}) {
        taps.insert(taps.end(), {"keydown", key, "keyup", key});
    }
    for (int i = 0; i < 9; ++i) taps.insert(taps.end(), {"keydown", "Return", "keyup", "Return"});
    taps.insert(taps.end(), {"keydown", "z", "keyup", "z"});
    desktop.xdotool(taps);

    EXPECT_TRUE(test::eventually([&] {
        const ScreenFrame screen = desktop.screen();
        int ink = 0;
        for (int y = kBottomRow.y; y < kBottomRow.bottom(); ++y) {
            for (int x = kBottomRow.x; x < kBottomRow.right(); ++x) ink += screen.at(x, y) == kInk;
        }
        return ink > 0;
    }));
    desktop.xdotool({"key", "Escape"});
    std::vector<std::string> rows = {"Hello 2+2 \"ok\" 1100", "aabb1122"};
    rows.resize(10);
    rows.push_back("z");
    EXPECT_EQ(rows_below(process.wait().out, "BELOW:"), rows);
}

// Open81 takes a key only while it waits for one, which it does not while it redraws the edit
// line or enters a line, nor for its first seconds; typed faster than that, the keys wait in turn.
// Its answers, with a blank row that no listing has, show that it has run all of its lines.
TEST_F(Z80Machines, Open81TakesAProgramTypedIntoItsWindow) {
    const Bytes rom = test::read_bytes(test::free_firmware("open81.rom"));
    if (rom.empty()) GTEST_SKIP() << "Open81 is not in " << test::free_firmware_places();
    dir.write("live/rom/open81.rom", rom);
    constexpr u32 kInk = 0x161616;
    constexpr int kRows = 24;  // of 19 pixels in the monitor of a window of the usual size
    const auto inked = [](const ScreenFrame& screen, int row) {
        const Rect cells = {62, 82 + row * 452 / kRows, 976, 12};
        for (int y = cells.y; y < cells.bottom(); ++y) {
            for (int x = cells.x; x < cells.right(); ++x) {
                if (screen.at(x, y) == kInk) return true;
            }
        }
        return false;
    };

    const test::Desktop desktop;
    test::Process process(test::deskpiece("zx81", {"--open81", "--print-screen"}),
                          desktop.launch(dir.path("live")));
    desktop.find_window("^DESKPIECE ZX81 ");
    // In K mode a key gives its keyword: LET, PRINT, GOSUB, GOTO, RETURN and RUN.
    desktop.xdotool({"mousemove", "500", "300", "type", "--delay", "77",
                     "10LA=6\r20LB=7\r30P\"A*B=\";A*B\r40P\r50H90\r"
                     "60P\"MORE TEXT TO REACH THE END\"\r70P\"A+B=\";A+B\r80G110\r"
                     "90P\"IN SUB\"\r100Y\rR\r"});
    EXPECT_TRUE(test::eventually([&] {
        const ScreenFrame screen = desktop.screen();
        return inked(screen, 0) && !inked(screen, 1) && inked(screen, 4) &&
               inked(screen, kRows - 1);
    }));
    desktop.xdotool({"key", "Escape"});
    std::vector<std::string> rows = {"A*B=42", "", "IN SUB", "MORE TEXT TO REACH THE END",
                                     "A+B=13"};
    rows.resize(kRows - 1);
    rows.push_back("0/80");
    EXPECT_EQ(rows_below(process.wait().out, "---screen---"), rows);
}

TEST_F(Z80Machines, RefuseBadInputInTheirOwnWords) {
    const struct {
        const char* machine;
        Command arguments;
        std::string message;
    } cases[] = {
        {"trs80", {"--display", "hires", "--phosphor", "x"}, "bad --display hires"},
        {"trs80", {"--phosphor", "grey"}, "bad --phosphor grey"},
        {"trs80",
         {"--rom", "13k.rom", "--model", "1"},
         "ROM too large for selected model (yours to supply; none bundled)"},
        {"trs80", {"--rom", "/dev/zero"}, "file too large"},
        {"trs80", {"--rom", "/dev/null"}, "ROM is empty (yours to supply; none bundled)"},
        {"trs80", {"--disk", "none.vdk"}, "cannot open disk image"},
        {"zx81", {"--display", "semi"}, "bad --display semi"},
        {"zx81", {"--phosphor", "green"}, "bad --phosphor green"},
        {"zx81", {"--ram", "0"}, "bad --ram 0"},
        {"zx81", {"--ram", "-16"}, "bad --ram -16"},
        {"zx81", {"--ram", "lots"}, "bad --ram lots"},
        {"zx81", {"--open81"}, "--open81: rom/open81.rom not found"},
        {"zx81",
         {"--open81", "--rom", "13k.rom"},
         "ZX81 ROM must be 1..8192 bytes (yours to supply; none bundled)"},
    };
    for (const auto& row : cases) {
        const Outcome outcome = start(row.machine, row.arguments).wait();
        EXPECT_EQ(outcome.status, 2) << row.message;
        EXPECT_EQ(outcome.err, row.message + "\n");
    }
}

TEST_F(Z80Machines, BootTheUsersRom) {
    // ld hl,$1234; ld ($4404),hl; halt. With 1K that lands in RAMTOP.
    dir.write("share/deskpiece-zx81/rom/open81.rom", Bytes{0x21, 0x34, 0x12, 0x22, 4, 0x44, 0x76});
    dir.write("there/rom/open81.rom", Bytes{0x76});
    struct {
        test::Process process;
        const char* state;
    } runs[] = {
        {start("trs80", {"--rom", "13k.rom"}), "pc=0001 "},
        {start("zx81", {"--open81", "--ram", "1"}), "pc=0007 ramtop=1234 "},
        {start("zx81", {"--open81", "--ram", "99999999999"}), "pc=0007 ramtop=0000 "},
        {start("zx81", {"--open81"}, "there"), "pc=0001 ramtop=0000 "},
    };
    for (auto& [process, state] : runs) {
        EXPECT_THAT(process.wait().out,
                    testing::StartsWith(std::string(state) + "status=running user ROM"));
    }
}

TEST_F(Z80Machines, DrawEveryDisplayModeInEachPhosphor) {
    constexpr struct {
        const char *machine, *mode, *phosphor;
        u32 paper, ink;
    } kCases[] = {
        {"trs80", "live", "white", 0x121214, 0xF2F2EB},
        {"trs80", "boot", "green", 0x06180D, 0x8CFFAA},
        {"trs80", "text64", "green", 0x06180D, 0x8CFFAA},
        {"trs80", "text32", "green", 0x06180D, 0x8CFFAA},
        {"trs80", "semi", "green", 0x06180D, 0x8CFFAA},
        {"zx81", "live", "white", 0xEEEEE2, 0x161616},
        {"zx81", "boot", "grey", 0xC4C4BC, 0x161616},
        {"zx81", "demo", "grey", 0xC4C4BC, 0x161616},
        {"zx81", "block", "grey", 0xC4C4BC, 0x161616},
        {"zx81", "hires", "grey", 0xC4C4BC, 0x161616},
    };
    const auto shot = [&](const auto& row) {
        return dir.path(base::format("%s-%s.png", row.machine, row.mode));
    };
    std::list<test::Process> runs;
    for (const auto& row : kCases) {
        runs.emplace_back(test::deskpiece(row.machine, {"--display", row.mode, "--phosphor",
                                                        row.phosphor, "--screenshot", shot(row)}));
    }
    for (test::Process& process : runs) ASSERT_EQ(process.wait().status, 0);

    std::set<int> amounts_of_ink;
    for (const auto& row : kCases) {
        const ScreenFrame picture = test::read_png(shot(row));
        const int ink = test::count_pixels(picture, row.ink);
        EXPECT_GT(ink, 200) << shot(row);
        EXPECT_GT(test::count_pixels(picture, row.paper), 300'000) << shot(row);
        EXPECT_TRUE(amounts_of_ink.insert(ink).second) << shot(row);
    }
}

TEST_F(Z80Machines, TheSixthButtonIsTheMachinesOwn) {
    const test::Desktop desktop;
    for (const auto& [machine, status] : {std::pair{"trs80", "Model 1"}, {"zx81", "RAM 32K"}}) {
        test::Process process(test::deskpiece(machine, {"--no-power", "--print-screen"}),
                              desktop.launch());
        desktop.find_window("DESKPIECE");
        desktop.click(960, 740);
        desktop.xdotool({"key", "Escape"});
        EXPECT_THAT(process.wait().out, HasSubstr("status=" + std::string(status) + "\n"));
    }
}

}  // namespace
