// The device machines' programs, with and without their free firmware.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/assembler.h"
#include "base/text.h"
#include "tests/support/altair_echo.h"
#include "tests/support/pc_key_printer.h"
#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"
#include "tests/support/process/process.h"
#include "tests/support/spectrum_basic.h"

namespace {

using test::pc::kEnterLetGoBlue;
using test::pc::kReadyGreen;
using test::pc::printed_codes;
using test::pc::scan_code_printer;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

struct Program {
    const char* machine;
    const char* rom_file;
    const char* rom_name;
    const char* not_found;
    const char* demo_status;
    const char* too_large;
    std::size_t rom_limit;
};

constexpr Program kPrograms[] = {
    {"ibmpc5150", "glabios5150.rom", "GLaBIOS 0.4.2 PC 5150 (GPL-3.0, bundled)",
     "bundled GLaBIOS ROM not found; using demo", "demo", "PC BIOS ROM must be 1..8192 bytes",
     8192},
    {"msx1", "cbios_main_msx1_eu.rom", "C-BIOS 0.34 MSX1 EU + BASIC (BSD-2-Clause, bundled)",
     "bundled C-BIOS ROM not found; using demo pattern", "demo pattern",
     "MSX main ROM must be 1..32768 bytes", 32768},
    {"spectrum48k", "opense.rom", "OpenSE BASIC 3.2.1 (GPL-2.0-or-later, bundled)",
     "bundled OpenSE ROM not found (rom/opense.rom); using demo pattern", "demo pattern",
     "Spectrum ROM must be 1..16384 bytes", 16384},
    {"altair8800", "monitor.bin", "our front-panel monitor (MIT, bundled)",
     "bundled monitor not found; using demo", "demo",
     "monitor ROM card must be 1..4096 bytes (at $F000)", 4096},
    {"atari800xl", "altirraos_xl.rom", "AltirraOS XL + Altirra BASIC (permissive, bundled)",
     "bundled AltirraOS ROM not found; using demo pattern", "demo pattern",
     "Atari XL OS ROM must be 1..16384 bytes", 16384},
};

TEST(DevicePrograms, ChooseTheirFirmware) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.machine);
        const test::TempDir directory;
        const auto run = [&](test::Command arguments) {
            arguments.insert(arguments.end(), {"--print-screen", "--screenshot-after-ms", "20"});
            return test::run(test::deskpiece(program.machine, arguments), {directory.path()});
        };

        const test::Outcome missing = run({});
        EXPECT_EQ(missing.status, 0);
        EXPECT_EQ(missing.err, std::string(program.not_found) + "\n");
        EXPECT_THAT(missing.out, StartsWith(std::string("status=") + program.demo_status + "\n"));

        directory.write(std::string("rom/") + program.rom_file, Bytes(16));
        EXPECT_THAT(run({}).out, StartsWith(std::string("status=running ") + program.rom_name));

        const test::Outcome endless = run({"--rom", "/dev/zero"});
        EXPECT_EQ(endless.status, 2);
        EXPECT_EQ(endless.err, std::string(program.too_large) + "\n");
    }
}

TEST(DevicePrograms, TakeABadFreeRomForAMissingOne) {
    for (const Program& program : kPrograms) {
        const std::string file = std::string("rom/") + program.rom_file;
        const std::string empty = file + " is empty; using " + program.demo_status + "\n";
        const std::string too_large =
            base::format("%s is too large (more than %zu bytes); using %s\n", file.c_str(),
                         program.rom_limit, program.demo_status);
        const struct {
            const char* name;
            void (*make)(const test::TempDir& directory, const std::string& file);
            const std::string& err;
        } kCases[] = {
            {"empty", [](const auto& directory, const auto& file) { directory.write(file, ""); },
             empty},
            {"a FIFO",
             [](const auto& directory, const auto& file) { test::make_fifo(directory.path(file)); },
             empty},
            {"endless",
             [](const auto& directory, const auto& file) {
                 std::filesystem::create_directory(directory.path("rom"));
                 std::filesystem::create_symlink("/dev/zero", directory.path(file));
             },
             too_large},
            {"3 GB",
             [](const auto& directory, const auto& file) {
                 std::filesystem::resize_file(directory.write(file, ""), u64{3} << 30);
             },
             too_large},
        };
        for (const auto& row : kCases) {
            SCOPED_TRACE(std::string(program.machine) + ", " + row.name);
            const test::TempDir directory;
            row.make(directory, file);
            const test::Outcome outcome = test::run(
                test::deskpiece(program.machine, {"--print-screen", "--screenshot-after-ms", "20"}),
                {directory.path()});
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.err, row.err);
            EXPECT_THAT(outcome.out,
                        StartsWith(std::string("status=") + program.demo_status + "\n"));
        }
    }
}

/// Copies firmware images into the directory's rom/, where a program looks first. False when one
/// cannot be read: the test is then skipped.
bool put_in_rom(const test::TempDir& dir,
                std::initializer_list<std::pair<std::string, std::string>> images) {
    for (const auto& [path, name] : images) {
        const Bytes bytes = test::read_bytes(path);
        if (bytes.empty()) return false;
        dir.write("rom/" + name, bytes);
    }
    return true;
}

TEST(DevicePrograms, GlaBiosPassesItsPowerOnTestAndTriesTheDisk) {
    const test::TempDir dir;
    if (!put_in_rom(dir, {{test::free_firmware("glabios5150.rom"), "glabios5150.rom"}})) {
        GTEST_SKIP() << "GLaBIOS is not in " << test::free_firmware_places();
    }
    // It gets to its boot attempt in about 100 frames, two seconds.
    const test::Outcome outcome =
        test::run(test::deskpiece("ibmpc5150", {"--print-screen", "--screenshot-after-ms", "4000"}),
                  {dir.path()});
    EXPECT_EQ(outcome.err, "");
    // The controller moves no data, so no boot sector comes in.
    EXPECT_THAT(outcome.out,
                testing::AllOf(StartsWith("status=running GLaBIOS"), HasSubstr("\nFDD    [ 1 ]"),
                               Not(HasSubstr("POST Error")), HasSubstr("\nDisk Boot Fail")));
}

TEST(DevicePrograms, GlaBiosStartsOverCleanlyWhenTypedAt) {
    const test::TempDir dir;
    if (!put_in_rom(dir, {{test::free_firmware("glabios5150.rom"), "glabios5150.rom"}})) {
        GTEST_SKIP() << "GLaBIOS is not in " << test::free_firmware_places();
    }
    // Typing begins at its "Press the Any Key...", which it reaches in about 100 frames, and it
    // fails to boot again 100 frames after the first key. A line starts it over again and again,
    // and a slow host may stop it while it writes its banner.
    const struct {
        const char* typed;
        bool once;
    } cases[] = {{"x", true}, {"aB3 11+\"XXyy\\n", false}};
    for (const auto& [typed, once] : cases) {
        const test::Outcome outcome = test::run(
            test::deskpiece("ibmpc5150",
                            {"--type", typed, "--print-screen", "--screenshot-after-ms", "3500"}),
            {dir.path()});
        EXPECT_THAT(outcome.out,
                    testing::AllOf(HasSubstr("\nGLaBIOS"), Not(HasSubstr("POST Error"))))
            << outcome.out;
        if (once) {
            EXPECT_THAT(outcome.out, Not(HasSubstr("Disk Boot Fail"))) << outcome.out;
        }
    }
}

constexpr char kTypedCodes[] =
    "1E 9E 2A 30 B0 AA 04 84 39 B9 02 82 02 82 2A 0D 8D AA 2A 28 A8 AA 2A 2D AD AA 2A 2D AD AA "
    "15 95 15 95 1C 9C";

TEST(DevicePrograms, ThePcTakesTypedTextWithItsShiftKey) {
    const test::TempDir dir;
    const test::Outcome outcome = test::run(test::deskpiece(
        "ibmpc5150",
        {"--rom", dir.write("printer.rom", base::assemble<scan_code_printer>()), "--type",
         "aB3 11+\"XXyy\\n", "--print-screen", "--screenshot-after-ms", "3500"}));
    EXPECT_EQ(printed_codes(outcome.out), kTypedCodes) << outcome.out;
}

TEST(DevicePrograms, ThePcTakesEveryKeyOfTheWindowInOrder) {
    const test::TempDir dir;
    const test::Desktop desktop;
    test::Process program(
        test::deskpiece("ibmpc5150",
                        {"--rom", dir.write("printer.rom", base::assemble<scan_code_printer>()),
                         "--print-screen"}),
        desktop.launch(dir.path()));
    desktop.find_window("^DESKPIECE IBM PC 5150-STYLE - Curioboard system widget$");
    // Keys that come before the keyboard's reset are gone with it.
    const auto shows = [&](u32 color) {
        return test::eventually([&] { return desktop.screen().at(550, 520) == color; });
    };
    ASSERT_TRUE(shows(kReadyGreen));
    // Thirteen keys a second, each held for 40 ms, then as many taps with no hold at all.
    test::Command held = {"mousemove", "500", "300"}, tapped;
    for (const char* key : {"a", "B", "3", "space", "1", "1", "plus", "quotedbl", "X", "X"}) {
        held.insert(held.end(), {"keydown", key, "sleep", "0.04", "keyup", key, "sleep", "0.037"});
    }
    for (const char* key : {"y", "y", "Return"}) {
        tapped.insert(tapped.end(), {"keydown", key, "keyup", key, "sleep", "0.077"});
    }
    desktop.xdotool(held);
    desktop.xdotool(tapped);
    EXPECT_TRUE(shows(kEnterLetGoBlue));
    desktop.xdotool({"key", "Escape"});
    const test::Outcome outcome = program.wait();
    EXPECT_EQ(printed_codes(outcome.out), kTypedCodes) << outcome.out;
}

/// Glyphs of 8 by 8 dots, each row a byte with its leftmost dot in the high bit, top row first in
/// the high byte; and the character each one draws.
using Font = std::map<u64, char>;

u64 glyph(ByteView rows) {
    u64 dots = 0;
    for (const u8 row : rows.first(8)) dots = dots << 8 | row;
    return dots;
}

/// AltirraOS keeps its characters at $E000 in the screen's own order: ' ' to '_', 64 graphics,
/// then '`' to the end.
Font atari_font(const Bytes& os) {
    Font font;
    for (int code = 0; code < 128; ++code) {
        if (code >= 64 && code < 96) continue;
        font.emplace(glyph(ByteView(os).subspan(0x2000 + 8 * code)), code < 64 ? code + 32 : code);
    }
    return font;
}

/// An MSX BIOS says at $0004 where its characters are, in ASCII order.
Font msx_font(const Bytes& bios) {
    Font font;
    const int table = bios[4] | bios[5] << 8;
    for (int code = ' '; code < 127; ++code) {
        font.emplace(glyph(ByteView(bios).subspan(table + 8 * code)), code);
    }
    return font;
}

/// OpenSE keeps the glyphs of ' ' to the end of ASCII at $3D00.
Font spectrum_font(const Bytes& rom) {
    Font font;
    for (int code = ' '; code < 127; ++code) {
        font.emplace(glyph(ByteView(rom).subspan(0x3C00 + 8 * code)), code);
    }
    return font;
}

/// Where a machine's frame shows text in cells of 8 by 8 pixels.
struct TextScreen {
    int width, height;  ///< the whole frame
    int left, top, columns, rows;
};

/// The OS's display list opens with 24 blank lines.
constexpr TextScreen kAtariText{384, 240, 32, 24, 40, 24};
constexpr TextScreen kMsxText{256, 192, 0, 0, 32, 24};
constexpr TextScreen kSpectrumText{320, 240, 32, 24, 32, 24};

/// Low in the middle of the glass, where neither firmware writes: the machine's own colour.
constexpr int kBelowTheTextX = 550, kBelowTheTextY = 520;

Rect bounds(const ScreenFrame& picture, u32 color) {
    int left = picture.width, top = picture.height, right = 0, bottom = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != color) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    return {left, top, right - left, bottom - top};
}

/// The frame that the window stretched over `area`, each of its pixels showing the last of the
/// frame's pixels that it covers. Empty when the picture was not made so.
ScreenFrame unstretch(const ScreenFrame& picture, Rect area, int width, int height) {
    const auto source = [](int i, int output, int count) { return ((i + 1) * count - 1) / output; };
    ScreenFrame frame(width, height);
    for (const bool check : {false, true}) {
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x) {
                u32& pixel = frame.at(source(x, area.w, width), source(y, area.h, height));
                const u32 shown = picture.at(area.x + x, area.y + y);
                if (check && pixel != shown) return {};
                pixel = shown;
            }
        }
    }
    return frame;
}

/// The text in the machine's picture in a screenshot, a line for each row with the blanks at its
/// ends cut off, read through the firmware's font: its most common colour is the paper and all
/// others ink. '?' marks a cell that no glyph fits.
std::string read_text(const ScreenFrame& picture, const TextScreen& screen, const Font& font) {
    if (picture.empty()) return "no picture";
    const Rect area = bounds(picture, picture.at(kBelowTheTextX, kBelowTheTextY));
    const ScreenFrame frame = unstretch(picture, area, screen.width, screen.height);
    if (frame.empty()) return "no frame in the glass";

    std::map<u32, int> colors;
    for (int y = screen.top; y < screen.top + 8 * screen.rows; ++y) {
        for (int x = screen.left; x < screen.left + 8 * screen.columns; ++x)
            ++colors[frame.at(x, y)];
    }
    const u32 paper =
        std::ranges::max_element(colors, {}, [](const auto& each) { return each.second; })->first;

    std::string text;
    for (int row = 0; row < screen.rows; ++row) {
        std::string line;
        for (int column = 0; column < screen.columns; ++column) {
            u64 dots = 0;
            for (int y = 0; y < 8; ++y) {
                const u32* pixels = frame.row(screen.top + 8 * row + y) + screen.left + 8 * column;
                for (int x = 0; x < 8; ++x) dots = dots << 1 | (pixels[x] != paper);
            }
            const auto found = font.find(dots);
            line += found == font.end() ? '?' : found->second;
        }
        const std::size_t first = line.find_first_not_of(' ');
        text +=
            first == line.npos ? "" : line.substr(first, line.find_last_not_of(' ') + 1 - first);
        text += '\n';
    }
    return text;
}

/// The text that a program shows once it has been typed at for `milliseconds`, run in `dir`.
std::string typed_screen(const test::TempDir& dir, const std::string& machine,
                         const std::string& typed, int milliseconds, const TextScreen& screen,
                         const Font& font) {
    const test::Outcome outcome =
        test::run(test::deskpiece(machine, {"--type", typed, "--screenshot", "shot.png",
                                            "--screenshot-after-ms", std::to_string(milliseconds)}),
                  {dir.path()});
    if (outcome.status != 0) return outcome.err;
    return read_text(test::read_png(dir.path("shot.png")), screen, font);
}

bool put_altirra_in_rom(const test::TempDir& dir) {
    return put_in_rom(dir, {{test::free_firmware("altirraos_xl.rom"), "altirraos_xl.rom"},
                            {test::free_firmware("altirra_basic.rom"), "altirra_basic.rom"}});
}

Font altirra_font() {
    return atari_font(test::read_bytes(test::free_firmware("altirraos_xl.rom")));
}

TEST(DevicePrograms, AltirraBasicTakesTypedLinesAsTyped) {
    const test::TempDir dir;
    if (!put_altirra_in_rom(dir)) {
        GTEST_SKIP() << "AltirraOS and Altirra BASIC are not in " << test::free_firmware_places();
    }
    // Typing begins before "Ready", and each key waits until the OS has seen the last let go. The
    // OS starts with its capitals locked, as the real one does.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"print 2+2;\"AAbb 11+22\"\\n", "PRINT 2+2;\"AABB 11+22\"\n4AABB 11+22\n"},
        {"? \"!#$%&'@()[]|_^\\<>=-*/,.;:?\"\n",
         "? \"!#$%&'@()[]|_^\\<>=-*/,.;:?\"\n"
         "!#$%&'@()[]|_^\\<>=-*/,.;:?\n"},
    };
    for (const auto& each : cases) {
        const std::string text =
            typed_screen(dir, "atari800xl", each.typed, 3'500, kAtariText, altirra_font());
        EXPECT_THAT(text, StartsWith(std::string("Altirra 8K BASIC 1.58\nReady\n") + each.shown +
                                     "\nReady\n"))
            << text;
    }
}

TEST(DevicePrograms, AltirraBasicTakesKeysFromTheWindowAtThirteenASecond) {
    const test::TempDir dir;
    if (!put_altirra_in_rom(dir)) {
        GTEST_SKIP() << "AltirraOS and Altirra BASIC are not in " << test::free_firmware_places();
    }
    const test::Desktop desktop;
    test::Process program(test::deskpiece("atari800xl"), desktop.launch(dir.path()));
    desktop.find_window("^DESKPIECE ATARI 800XL-STYLE - Curioboard system widget$");
    const auto shown = [&] { return read_text(desktop.screen(), kAtariText, altirra_font()); };
    ASSERT_TRUE(test::eventually([&] {
        return shown().starts_with("Altirra 8K BASIC 1.58\nReady\n");
    })) << shown();

    // A key each 77 ms: the first line held for 40 ms each, the second let go at once.
    test::Command keys = {"mousemove", "500", "300"};
    const auto add = [&](const test::Command& line, bool held) {
        for (const std::string& key : line) {
            keys.insert(keys.end(), {"keydown", key});
            if (held) keys.insert(keys.end(), {"sleep", "0.040"});
            keys.insert(keys.end(), {"keyup", key, "sleep", held ? "0.037" : "0.077"});
        }
    };
    add({"question", "space", "quotedbl", "X", "X", "y", "y", "quotedbl", "semicolon", "1", "1",
         "plus", "2", "2", "Return"},
        true);
    add({"question", "space", "quotedbl", "A", "A", "Z", "Z", "quotedbl", "semicolon", "1", "plus",
         "1", "Return"},
        false);
    desktop.xdotool(keys);
    const std::string answered =
        "Altirra 8K BASIC 1.58\nReady\n? \"XXYY\";11+22\nXXYY33\n\nReady\n"
        "? \"AAZZ\";1+1\nAAZZ2\n\nReady\n";
    EXPECT_TRUE(test::eventually([&] { return shown().starts_with(answered); })) << shown();
    desktop.xdotool({"key", "Escape"});
    EXPECT_EQ(program.wait().status, 0);
}

TEST(DevicePrograms, TheAltairsTerminalTakesEveryTypedKeyOnceAndInOrder) {
    // The echo goes back to the start of the line for Return. The demo halts, and never reads
    // what is typed.
    const struct {
        bool monitor;
        const char* first_row;
    } cases[] = {
        {true, "ZZllo, AAbb 11+22 \"x\" ~{}|` "},
        {false, "ALTAIR 8800-STYLE FRONT PANEL DEMO "},
    };
    for (const auto& each : cases) {
        const test::TempDir dir;
        if (each.monitor) dir.write("rom/monitor.bin", base::assemble<test::altair_echo>());
        const test::Outcome outcome = test::run(
            test::deskpiece("altair8800", {"--type", "Hello, AAbb 11+22 \"x\" ~{}|`\\nZZ",
                                           "--print-screen", "--screenshot-after-ms", "3000"}),
            {dir.path()});
        EXPECT_THAT(outcome.out, HasSubstr(std::string("\n") + each.first_row)) << outcome.out;
        EXPECT_EQ(outcome.out.find("AAbb") != outcome.out.npos, each.monitor);
    }
}

TEST(DevicePrograms, TheAltairsTerminalTakesKeysFromTheWindowAtThirteenASecond) {
    const test::TempDir dir;
    dir.write("rom/monitor.bin", base::assemble<test::altair_echo>());
    const test::Desktop desktop;
    test::Process program(test::deskpiece("altair8800", {"--print-screen"}),
                          desktop.launch(dir.path()));
    desktop.find_window("^DESKPIECE ALTAIR 8800-STYLE - Curioboard system widget$");
    // A key each 77 ms: the first word held for 40 ms each, the second let go at once.
    test::Command keys = {"mousemove", "500", "300"};
    for (const char* key : {"H", "e", "l", "l", "o", "plus", "quotedbl", "1", "1"}) {
        keys.insert(keys.end(), {"keydown", key, "sleep", "0.040", "keyup", key, "sleep", "0.037"});
    }
    for (const char* key : {"space", "A", "A", "b", "b", "2", "2", "period"}) {
        keys.insert(keys.end(), {"keydown", key, "keyup", key, "sleep", "0.077"});
    }
    desktop.xdotool(keys);
    // The terminal's ink reaches the last key's cell.
    const auto inked = [&](int column) {
        const ScreenFrame picture = desktop.screen();
        const ScreenFrame terminal = unstretch(picture, bounds(picture, 0x0A1440), 480, 192);
        for (int y = 0; y < 8 && !terminal.empty(); ++y) {
            const u32* cell = terminal.row(y) + 6 * column;
            if (std::count(cell, cell + 6, 0xBFE8FFu) > 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(test::eventually([&] { return inked(16); }));
    desktop.xdotool({"key", "Escape"});
    const test::Outcome outcome = program.wait();
    EXPECT_THAT(outcome.out, HasSubstr("\nHello+\"11 AAbb22. ")) << outcome.out;
}

TEST(DevicePrograms, CBasicTakesTypedLinesAsTyped) {
    const std::string bios = test::source_dir() + "/rom/cbios_main_msx1_eu.rom";
    const test::TempDir dir;
    if (!put_in_rom(dir, {{bios, "cbios_main_msx1_eu.rom"},
                          {test::source_dir() + "/rom/cbios_basic.rom", "cbios_basic.rom"}})) {
        GTEST_SKIP() << "C-BIOS is not there (run scripts/setup)";
    }
    // The keys wait for C-BIOS to look at the keyboard, and meanwhile its start runs ahead of the
    // clock. Its BASIC answers any line with "Ok", and LIST with a program of its own.
    const std::string text = typed_screen(dir, "msx1", "Hi aAAa 11223344 +\"qq\"\nLIST\n", 3'500,
                                          kMsxText, msx_font(test::read_bytes(bios)));
    EXPECT_THAT(text, HasSubstr("\nOk\nHi aAAa 11223344 +\"qq\"\nOk\nLIST\n10 I=1\n20 I=I+2\n"
                                "30 PRINT I\nOk\n"))
        << text;
}

TEST(DevicePrograms, OpenSeAnswersTypedLines) {
    const std::string rom = test::source_dir() + "/rom/opense.rom";
    const test::TempDir dir;
    if (!put_in_rom(dir, {{rom, "opense.rom"}})) {
        GTEST_SKIP() << "OpenSE is not there (run scripts/setup)";
    }
    // A quote inside a string is written twice.
    const std::string text =
        typed_screen(dir, "spectrum48k", "PRINT 2+2\nprint \"aAbB 11223344 +\"\"qq\"\"\"\n", 3'500,
                     kSpectrumText, spectrum_font(test::read_bytes(rom)));
    EXPECT_THAT(text, StartsWith("4\naAbB 11223344 +\"qq\"\n")) << text;
    EXPECT_THAT(text, testing::EndsWith("\nOK, 0:1\n")) << text;
}

/// Keys pressed in the window at 13 a second, each held for 40 ms or tapped: let go at once.
test::Command typed_live(std::string_view keys, bool tapped) {
    const std::map<char, std::string> kNames = {
        {' ', "space"},      {'!', "exclam"},       {'"', "quotedbl"},    {'#', "numbersign"},
        {'$', "dollar"},     {'%', "percent"},      {'&', "ampersand"},   {'\'', "apostrophe"},
        {'(', "parenleft"},  {')', "parenright"},   {'*', "asterisk"},    {'+', "plus"},
        {',', "comma"},      {'-', "minus"},        {'.', "period"},      {'/', "slash"},
        {':', "colon"},      {';', "semicolon"},    {'<', "less"},        {'=', "equal"},
        {'>', "greater"},    {'?', "question"},     {'@', "at"},          {'[', "bracketleft"},
        {'\\', "backslash"}, {']', "bracketright"}, {'^', "asciicircum"}, {'_', "underscore"},
        {'`', "grave"},      {'{', "braceleft"},    {'|', "bar"},         {'}', "braceright"},
        {'~', "asciitilde"}, {'\n', "Return"},
    };
    test::Command command;
    for (const char c : keys) {
        const std::string key = kNames.contains(c) ? kNames.at(c) : std::string(1, c);
        command.insert(command.end(), {"keydown", key});
        if (!tapped) command.insert(command.end(), {"sleep", "0.04"});
        command.insert(command.end(), {"keyup", key, "sleep", tapped ? "0.077" : "0.037"});
    }
    return command;
}

TEST(DevicePrograms, CBasicAndOpenSeTakeKeysFromTheWindowAtThirteenASecond) {
    const struct {
        const char* machine;
        const char* rom;
        Font (*font)(const Bytes& rom);
        TextScreen screen;
    } kRuns[] = {
        {"msx1", "cbios_main_msx1_eu.rom", msx_font, kMsxText},
        {"spectrum48k", "opense.rom", spectrum_font, kSpectrumText},
    };
    const test::Desktop desktop;
    for (const auto& run : kRuns) {
        SCOPED_TRACE(run.machine);
        const Bytes rom = test::read_bytes(test::source_dir() + "/rom/" + run.rom);
        if (rom.empty()) GTEST_SKIP() << run.rom << " is not there (run scripts/setup)";
        test::Process program(test::deskpiece(run.machine), desktop.launch(test::source_dir()));
        desktop.find_window("DESKPIECE");
        // Typed at once, before the firmware is ready for them.
        desktop.xdotool({"mousemove", "500", "300"});
        desktop.xdotool(typed_live("11223344 ab AaBb+", false));
        desktop.xdotool(typed_live(" xxyy \"Qq\"", true));
        constexpr char kTyped[] = "11223344 ab AaBb+ xxyy \"Qq\"";  // within a line of the MSX's
        const Font font = run.font(rom);
        std::string text;
        EXPECT_TRUE(test::eventually([&] {
            text = read_text(desktop.screen(), run.screen, font);
            return text.find(kTyped) != text.npos;
        })) << text;
        desktop.xdotool({"key", "Escape"});
        EXPECT_EQ(program.wait().status, 0);
    }
}

/// What OpenSE shows once the program has run: its listing, a line for each line typed, then the
/// answer.
std::string squares_shown() {
    return std::string(test::kSquaresProgram) + std::string(test::kSquaresAnswer);
}

TEST(DevicePrograms, OpenSeListsAndRunsATypedProgramAndTakesALongLine) {
    const std::string rom = test::source_dir() + "/rom/opense.rom";
    const test::TempDir dir;
    if (!put_in_rom(dir, {{rom, "opense.rom"}})) {
        GTEST_SKIP() << "OpenSE is not there (run scripts/setup)";
    }
    // Each key waits for OpenSE: some five frames a key, and the time a line takes to go in.
    const struct {
        std::string typed, shown;
        int milliseconds;
    } kRuns[] = {
        {std::string(test::kSquaresProgram) + "RUN\n", squares_shown(), 50'000},
        {test::long_line(200), test::long_line_answer(200), 32'000},
    };
    for (const auto& run : kRuns) {
        const std::string text = typed_screen(dir, "spectrum48k", run.typed, run.milliseconds,
                                              kSpectrumText, spectrum_font(test::read_bytes(rom)));
        EXPECT_THAT(text, StartsWith(run.shown)) << text;
    }
}

TEST(DevicePrograms, OpenSeTakesAProgramALongLineAndAStormFromTheWindow) {
    const Bytes rom = test::read_bytes(test::source_dir() + "/rom/opense.rom");
    if (rom.empty()) GTEST_SKIP() << "OpenSE is not there (run scripts/setup)";
    const test::Desktop desktop;
    test::Process program(test::deskpiece("spectrum48k"), desktop.launch(test::source_dir()));
    desktop.find_window("DESKPIECE");
    desktop.xdotool({"mousemove", "500", "300"});
    // Keys at 13 a second, faster than OpenSE takes them, each line right after the last.
    const struct {
        std::string typed, shown;
    } kTyped[] = {
        {std::string(test::kSquaresProgram) + "RUN\n", squares_shown()},
        {"CLS\n" + test::long_line(200), test::long_line_answer(200)},
        {"CLS\n" + test::key_storm() + "PRINT 6*7\n", "42\n"},
    };
    for (const auto& each : kTyped) {
        desktop.xdotool(typed_live(each.typed, false));
        std::string text;
        EXPECT_TRUE(test::eventually([&] {
            text = read_text(desktop.screen(), kSpectrumText, spectrum_font(rom));
            return text.starts_with(each.shown);
        })) << each.typed
            << "\n"
            << text;
    }
    desktop.xdotool({"key", "Escape"});
    EXPECT_EQ(program.wait().status, 0);
}

}  // namespace
