#include "panel/machines/zx81/machine.h"

#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/files.h"
#include "tests/support/keys/keyboard_user.h"

namespace {

enum Port { command = 0xD0, status = 0xD0, track, sector, data };

class Zx81 : public testing::Test {
protected:
    zx81::Zx81Machine m;
    std::string err;

    void boot(const Bytes& rom) {
        ASSERT_TRUE(m.insert_rom_bytes(rom, "rom", err));
        m.power_on();
    }
    void poke(u16 address, const Bytes& bytes) {
        for (const u8 byte : bytes) m.write_mem(address++, byte);
    }
    void write_sector(u8 fill) {
        m.write_port(command, 0xA0);
        for (int i = 0; i < 256; ++i) m.write_port(data, fill);
    }
};

TEST_F(Zx81, MemoryRepeatsByItsSize) {
    constexpr struct {
        int ram_kb, mirrors;
    } kCases[] = {{1, 32}, {2, 16}, {3, 12}, {16, 2}, {17, 1}, {32, 1}};
    for (const auto& row : kCases) {
        m.ram_kb = row.ram_kb;
        m.reset();
        m.write_mem(0xC001, 0xAA);
        int mirrors = 0;
        for (int address = 0; address < 0x10000; ++address) {
            mirrors += address & 0x4000 && m.read_mem(address) == 0xAA;
        }
        EXPECT_EQ(mirrors, row.mirrors) << row.ram_kb;
    }

    EXPECT_FALSE(m.insert_rom_bytes(Bytes(8193), "rom", err));
    boot({0x12});
    for (const u16 address : {0x0000, 0x2000, 0x8000, 0xA000}) {
        m.write_mem(address, 0xAA);
        EXPECT_EQ(m.read_mem(address), 0x12);
    }
    EXPECT_THAT(m.ram, testing::Each(0));
}

TEST_F(Zx81, TheRamButtonGoesRoundWhileOff) {
    m.ram_kb = 2;
    for (const char* expected : {"RAM 16K", "RAM 32K", "RAM 1K", "RAM 16K"}) {
        m.step_ram_size();
        EXPECT_EQ(m.status, expected);
    }
    m.power_on();
    m.step_ram_size();
    EXPECT_EQ(m.status, "power off to change RAM");
}

TEST_F(Zx81, TheDisplayFilesMirrorRunsAsNopsUpToItsNewline) {
    boot({0xC3, 0x00, 0xC0});                // jp $C000
    poke(0x4000, {0x3C, 0xBC, 0x26, 0x76});  // in RAM itself: inc a; cp h; ld h,$76
    m.run_cycles(100);
    EXPECT_TRUE(m.cpu.halted);
    EXPECT_EQ(m.cpu.pc, 0xC004);
    EXPECT_EQ(m.cpu.af() + m.cpu.hl, 0);
}

TEST_F(Zx81, EveryLineBringsAnInterruptAndOnRequestAnNmi) {
    Bytes rom = {0xFB, 0x18, 0xFE};  // ei; jr $
    rom.resize(0x100);
    std::ranges::copy(Bytes{0x03, 0xFB, 0xC9}, &rom[0x38]);  // inc bc; ei; ret
    std::ranges::copy(Bytes{0x13, 0xED, 0x45}, &rom[0x66]);  // inc de; retn
    boot(rom);
    m.run_frame();
    m.run_cycles(100);  // the last line's handler
    EXPECT_EQ(m.cpu.bc, 312);
    EXPECT_EQ(m.cpu.de, 0);

    m.write_port(0x12FE, 0);
    m.fast = true;
    m.run_frame();
    m.write_port(0x12FD, 0);
    m.run_frame();
    EXPECT_EQ(m.cpu.de, 2496);
}

// A key counts as seen once its row has been read, and a shifted one once SHIFT's has been too.
TEST_F(Zx81, KeysPullTheirColumnLowOnEvenPorts) {
    constexpr struct {
        char c;
        int row, columns;
        bool shift;
    } kCases[] = {{' ', 7, 0x01, false}, {'g', 1, 0x10, false},  {'G', 1, 0x10, false},
                  {'6', 4, 0x10, false}, {'\n', 6, 0x01, false}, {'"', 5, 0x01, true},
                  {',', 7, 0x02, true},  {'$', 5, 0x08, true},   {'+', 6, 0x04, true},
                  {1, 1, 0, true},       {'!', 3, 0, false},     {0, 0, 0, false}};
    const auto columns = [&](u8 rows) { return 0xFF ^ m.read_port(u8(~rows) << 8 | 0x7E); };
    for (const auto& row : kCases) {
        const bool changes = row.columns != 0 || row.shift;
        EXPECT_EQ(m.types(row.c), changes) << row.c;
        m.set_key_ascii(row.c, true);
        EXPECT_EQ(m.keys_seen(), !changes) << row.c;
        EXPECT_EQ(m.read_port(0x00FD), 0xFF);
        EXPECT_EQ(columns(1 << row.row), row.columns) << row.c;
        EXPECT_EQ(m.keys_seen(), !row.shift) << row.c;
        EXPECT_EQ(columns(0xFF ^ 1 << row.row), row.shift) << row.c;
        EXPECT_TRUE(m.keys_seen()) << row.c;
        m.set_key_ascii(row.c, false);
        EXPECT_EQ(m.keys_seen(), !changes) << row.c;
        EXPECT_EQ(columns(0xFF), 0) << row.c;
        EXPECT_TRUE(m.keys_seen()) << row.c;
    }
}

TEST_F(Zx81, QueuedKeysAreHeldSevenFramesAndFiveApart) {
    m.power_on();
    m.type_queue = "aa";
    std::string held;
    for (int i = 0; i < 26; ++i) {
        m.run_frame();
        held += m.keys[5] ? '#' : '.';
    }
    EXPECT_EQ(held, "#######.....#######.......");
}

TEST_F(Zx81, TheScreenFollowsTheDisplayFile) {
    boot({0x76});
    const auto blank = m.screen_text();
    EXPECT_EQ(blank.find_first_not_of(" \n"), blank.npos);

    Bytes file = {0x76, 0x26, 0xBF, 0x05, 0x0B, 0x0C, 0x0D, 0x1B, 0x1C, 0x76, 0x76};
    file.resize(file.size() + 40, 0x25);
    file.resize(file.size() + 21, 0x76);
    file.insert(file.end(), {0x27, 0x76, 0x28});
    poke(0x5000, file);
    poke(0x400C, {0x00, 0x50});
    EXPECT_THAT(m.screen_text(),
                testing::StartsWith("AZ#\"#$.0" + std::string(24, ' ') + "\n" +
                                    std::string(32, ' ') + "\n" + std::string(32, '9') + "\n "));
    EXPECT_THAT(m.screen_text(), testing::EndsWith(" \nB" + std::string(31, ' ') + "\n"));
    EXPECT_TRUE(m.screen()[0][1].inverse);
    EXPECT_FALSE(m.screen()[0][8].coded);

    m.ram.back() = 0x26;
    poke(0x400C, {0xFF, 0xBF});
    EXPECT_THAT(m.screen_text(), testing::StartsWith("A "));
    poke(0x400C, {0x00, 0xC0});
    EXPECT_EQ(m.screen_text(), blank);
}

TEST_F(Zx81, LoadsPFilesThatFit) {
    constexpr struct {
        int ram_kb, size;
        std::string_view error;
    } kCases[] = {{1, 1024, ""},
                  {1, 1025, ".P file larger than configured RAM"},
                  {32, 32759, ""},
                  {32, 32760, ".P file does not fit"}};
    const test::TempDir dir;
    for (const auto& row : kCases) {
        m.reset();
        m.ram_kb = row.ram_kb;
        err.clear();
        const bool loaded = m.load_p_file(dir.write("a.p", Bytes(row.size, 0xAA)), err);
        EXPECT_EQ(err, row.error);
        EXPECT_EQ(std::ranges::count(m.ram, 0xAA), loaded ? row.size : 0);
        EXPECT_EQ(m.ram[8] + m.ram[9], row.error.empty() ? 0xAA : 0);
    }
}

TEST_F(Zx81, AWrittenSectorReadsBack) {
    EXPECT_EQ(m.read_port(status), 0x01);
    ASSERT_TRUE(m.insert_demo_disk(err));
    m.write_port(track, 39);
    m.write_port(sector, 10);
    write_sector(0x55);
    EXPECT_EQ(m.read_port(status), 0x05);
    EXPECT_EQ(m.disk.data.back(), 0x55);

    m.fdc.buffer.fill(0x77);
    m.write_port(command, 0x8F);
    EXPECT_EQ(m.read_port(status), 0x05);
    for (int i = 0; i < 1100; ++i) ASSERT_EQ(m.read_port(data), i < 256 ? 0x55 : 0x77);
    EXPECT_EQ(m.read_port(status), 0x25);
    m.write_port(command, 0x00);
    EXPECT_EQ(m.read_port(track), 0);
}

TEST_F(Zx81, TheControllerReportsWhatFails) {
    ASSERT_TRUE(m.insert_demo_disk(err));
    m.write_port(sector, 0);
    m.write_port(command, 0x80);
    EXPECT_EQ(m.read_port(status), 0x07);
    write_sector(1);
    m.reset();
    EXPECT_EQ(m.read_port(status), 0x07);
    m.disk.write_protected = true;
    write_sector(1);
    EXPECT_EQ(m.read_port(status), 0x0F);
    EXPECT_FALSE(m.disk.dirty);
}

TEST_F(Zx81, ReadingDuringAWriteCannotPushItOutOfTheBuffer) {
    ASSERT_TRUE(m.insert_demo_disk(err));
    m.write_port(command, 0xA0);
    for (int i = 0; i < 2000; ++i) m.read_port(data);
    m.write_port(data, 0xFF);
    EXPECT_EQ(m.read_port(status), 0x05);
    EXPECT_EQ(m.disk.data.front(), 0);
}

/// A screen that shows `top` from its first row and `bottom` on its last, and nothing between.
std::vector<std::string> screen_of(std::vector<std::string> top, const std::string& bottom) {
    top.resize(zx81::kRows - 1);
    top.push_back(bottom);
    return top;
}

class Open81 : public testing::Test {
protected:
    zx81::Zx81Machine m;

    void SetUp() override {
        const std::string rom = test::free_firmware("open81.rom");
        if (rom.empty()) GTEST_SKIP() << "Open81 is not in " << test::free_firmware_places();
        std::string err;
        ASSERT_TRUE(m.insert_rom_file(rom, err)) << err;
    }

    /// Types `text` and lets the ROM finish with it, until it is ready for the next key.
    void type(std::string_view text, const test::Typist& typist = test::kTypists[0]) {
        ASSERT_TRUE(test::type_into(m, text, typist, 0.02)) << typist.name;
        for (int frame = 0; !m.keys_seen(); ++frame) {
            ASSERT_LT(frame, 500) << typist.name;
            m.run_frame();
        }
    }
    /// The screen's rows without the blanks at their ends, down to the last that shows anything.
    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        std::istringstream text(m.screen_text());
        for (std::string row; std::getline(text, row);) {
            rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        }
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    /// Runs frames until the screen shows `expected`, or for as long as a short program could take.
    void expect_rows(const std::vector<std::string>& expected, const std::string& name) {
        for (int frame = 0; frame < 250 && rows() != expected; ++frame) m.run_frame();
        EXPECT_EQ(rows(), expected) << name;
    }
};

// Open81 takes a key only while it waits for one: not while it redraws the edit line, which takes
// longer as the line grows, nor while it enters a line after NEWLINE. Each key waits for that, from
// power-on, when the ROM has yet to test its RAM, and however the keys come.
TEST_F(Open81, TakesEveryLineOfATypedProgram) {
    // In K mode a key gives its keyword: REM, LET, PRINT, GOSUB, GOTO, RETURN and RUN.
    const std::string program =
        "10EADD AND MULTIPLY\n20LA=6\n30LB=7\n40LC=A*B\n"
        "50P\"MORE TEXT TO REACH THE END OF A LONG LINE\"\n60P\"A*B=\";C\n70H100\n"
        "80P\"A+B=\";A+B\n90G120\n100P\"IN SUB\"\n110Y\n";
    const std::vector<std::string> listing = screen_of(
        {
            "  10 REM ADD AND MULTIPLY",
            "  20 LET A=6",
            "  30 LET B=7",
            "  40 LET C=A*B",
            "  50 PRINT \"MORE TEXT TO REACH T",
            "HE END OF A LONG LINE\"",
            "  60 PRINT \"A*B=\";C",
            "  70 GOSUB 100",
            "  80 PRINT \"A+B=\";A+B",
            "  90 GOTO 120",
            " 100 PRINT \"IN SUB\"",
            " 110>RETURN",
        },
        "K");
    const std::vector<std::string> output = screen_of(
        {"MORE TEXT TO REACH THE END OF A", "LONG LINE", "A*B=42", "IN SUB", "A+B=13"}, "0/90");

    const auto check = [&](const test::Typist& typist, bool fast) {
        const std::string name = typist.name + std::string(fast ? ", fast" : "");
        m.fast = fast;
        m.power_on();
        type(program, typist);
        EXPECT_EQ(rows(), listing) << name;

        type("R\n", typist);
        expect_rows(output, name);
    };
    for (const test::Typist& typist : test::kTypists) check(typist, false);
    check(test::kTypists[0], true);
}

// While a program runs Open81 takes no key, but tests for BREAK between its statements: SPACE
// stops the program within a frame, and any other key is let by at once instead of waiting out
// the queue's ten seconds. Once it has stopped, the editor takes the next line whole.
TEST_F(Open81, BreaksIntoARunningProgram) {
    constexpr int kMostFrames = 50;  // a second, for all the keys of a row
    const struct {
        std::string_view keys;
        const test::Typist& typist;
    } kCases[] = {
        {" ", test::kTypists[0]},
        {" ", test::kTypists[2]},
        {"AB ", test::kTypists[0]},
        {"\n ", test::kTypists[4]},
    };
    for (const auto& row : kCases) {
        const std::string name = std::string(row.keys) + ", " + row.typist.name;
        m.power_on();
        ASSERT_TRUE(test::type_into(m, "10G10\nR\n", test::kTypists[0], 0.02));
        EXPECT_TRUE(test::type_into(m, row.keys, row.typist, 0.02, m.key_timing, kMostFrames))
            << name;
        EXPECT_EQ(rows(), screen_of({}, "D/10")) << name;

        type("P\"AFTER THE BREAK\"\n");
        expect_rows(screen_of({"AFTER THE BREAK"}, "0/0"), name);
    }
}

}  // namespace
