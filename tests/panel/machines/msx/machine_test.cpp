/*
 * Drives the MSX through its ports, as a program would, and checks the pixels, screen text and
 * port values that come back. The fixture's helpers for video registers and video memory both go
 * through control, which writes port 0x99 in pairs, so a test that leaves a pair half written must
 * end it before using them. Only the first test needs the bundled ROM; the others set up the state
 * they look at themselves or start the demo.
 */
#include "panel/machines/msx/machine.h"

#include <gmock/gmock.h>

#include <map>

#include "tests/support/files.h"
#include "tests/support/keys/keyboard_user.h"
#include "tests/support/pictures.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The colours that codes 2, 4, 8 and 15 give, as used in the registers, colour bytes and sprites
// below.
constexpr u32 kGreen = 0x3EB849, kBlue = 0x5955E0, kRed = 0xDB6559, kWhite = 0xFFFFFF;

class Msx : public testing::Test {
protected:
    msx::Machine machine;

    // The first byte is held until the second says what it is for: 0x80 plus a number stores it in
    // that register, 0x40 makes the two an address for writing.
    void control(u8 first, u8 second) {
        machine.write_port(0x99, first);
        machine.write_port(0x99, second);
    }
    void set_registers(const Bytes& values) {
        for (u8 n = 0; n < values.size(); ++n) control(values[n], 0x80 | n);
    }
    // The address moves on by one after each byte, so it is set only once.
    void poke(u16 address, const Bytes& values) {
        control(base::low_byte(address), 0x40 | base::high_byte(address));
        for (const u8 value : values) machine.write_port(0x98, value);
    }
    // Draws a new frame on each call and copies the pixels out before that frame is destroyed.
    std::vector<u32> pixels(int x, int y, int count) const {
        const ScreenFrame frame = machine.frame();
        return {frame.row(y) + x, frame.row(y) + x + count};
    }
};

TEST_F(Msx, CBiosBootsToBasicAndTakesTypedLines) {
    // The bundled ROM is looked up from the source directory, wherever the test was started.
    const test::WorkingDirectory root(test::source_dir());
    std::string err;
    ASSERT_TRUE(machine.use_bundled_rom(err)) << err << " (run scripts/setup)";
    machine.power_on();

    // Typed from the start, as the panel types: each key waits until C-BIOS, which looks at the
    // keyboard only once its BASIC is up, has seen it go down and up.
    const std::string printable = [] {
        std::string all;
        for (char c = ' '; c <= '~'; ++c) all += c;
        return all;
    }();
    ASSERT_TRUE(test::type_into(machine,
                                "Hello, World! aAAa 11223344 \"qq\"+1\n" + printable + "\nLIST\n",
                                test::kTypists[0], 0.02));
    // Gives BASIC time to answer LIST after its last key has been taken.
    for (int i = 0; i < 50; ++i) machine.run_frame();
    EXPECT_GT(test::count_pixels(machine.frame(), kWhite), 300);

    // It stays in Graphics I, with ASCII for names, in lines of 29 after a margin of two. Its
    // BASIC answers any line with "Ok", and LIST with a program of its own.
    std::string screen;
    for (int row = 0; row < 24; ++row) {
        // The name table is at 0x1800 with 32 bytes to a row; the 2 steps over the margin.
        const u8* names = &machine.video.vram[0x1800 + 32 * row + 2];
        screen += std::string(names, names + 29);
    }
    const auto line = [](std::string_view text) {
        std::string padded(text);
        // Rounds up to whole screen lines: the 95 printable characters wrap onto four lines and
        // become 116.
        padded.resize((padded.size() + 28) / 29 * 29, ' ');
        return padded;
    };
    EXPECT_THAT(screen, testing::StartsWith(line("C-BASIC ver 0.02 (050607)")));
    EXPECT_THAT(screen,
                HasSubstr(line("Ok") + line("Hello, World! aAAa 11223344 \"qq\"+1") + line("Ok") +
                          line(printable) + line("Ok") + line("LIST") + line("10 I=1")));
}

TEST_F(Msx, Slots) {
    std::string err;
    machine.insert_rom_bytes(Bytes(0x8000, 'M'), "main", err);
    machine.power_on();
    // Stored directly, since a write through the bus doesn't reach this byte: it outlives the 'x'
    // written below.
    machine.mem[msx::Machine::kBasicStart] = 'B';
    // Port 0xA8 holds two bits for each page of 16 KB, page 0 lowest. 0xF4 thus takes page 0 from
    // slot 0, page 1 from slot 1 and pages 2 and 3 from slot 3.
    const auto pages = [&](u8 slots) {
        machine.write_port(0xA8, slots);
        std::string firsts;
        for (int page = 0; page < 4; ++page) firsts += machine.read_mem(page * 0x4000);
        return firsts;
    };
    EXPECT_EQ(machine.read_port(0xA8), 0xF0);
    // Slot 3 is RAM and gets its digits first, so that an 'x' getting through from another slot
    // would show up in the checks after this loop.
    for (const u8 slots : {0xFF, 0x00, 0x55, 0xAA}) {
        machine.write_port(0xA8, slots);
        for (int page = 0; page < 4; ++page) {
            machine.write_mem(page * 0x4000, slots == 0xFF ? '0' + page : 'x');
        }
    }
    EXPECT_EQ(pages(0x00), "MM\xFF\xFF");
    // The literal is split because B is a hexadecimal digit and would be taken into the escape
    // before it.
    EXPECT_EQ(pages(0x55),
              "\xFF"
              "B01");
    EXPECT_EQ(pages(0xAA), "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(pages(0xFF), "0123");
    EXPECT_EQ(pages(0xF4), "MB23");
}

/// Which rows read other than $FF, and what they read, with `c` held.
std::map<int, int> rows_with(msx::Machine& machine, char c) {
    machine.set_key_ascii(c, true);
    std::map<int, int> rows;
    for (int row = 0; row < 16; ++row) {
        // The low four bits choose the row. A pressed key reads as a 0 bit, so 0xFF means that
        // nothing in the row is down.
        machine.write_port(0xAA, 0x50 | row);
        if (const u8 keys = machine.read_port(0xA9); keys != 0xFF) rows[row] = keys;
    }
    // Letting go again keeps one call from showing up in the next.
    machine.set_key_ascii(c, false);
    return rows;
}

TEST_F(Msx, EveryKeyLiesWhereTheBiosScansIt) {
    constexpr int shift = 6;
    // The international keyboard: what each key of a row types alone and with SHIFT, from
    // column 0. A zero types nothing. Row 6 holds SHIFT, CTRL, GRAPH, CAPS, CODE and F1 to F3.
    const struct {
        int row;
        std::string_view alone, shifted;
    } kRows[] = {
        {0, "01234567", ")!@#$%^&"},
        {1, "89-=\\[];", "*(_+|{}:"},
        {2, {"'`,./\0ab", 8}, {"\"~<>?\0AB", 8}},
        {3, "cdefghij", "CDEFGHIJ"},
        {4, "klmnopqr", "KLMNOPQR"},
        {5, "stuvwxyz", "STUVWXYZ"},
        {7, {"\0\0\x1B\t\0\b\x18\r", 8}, ""},                 // F4 F5 ESC TAB STOP BS SELECT RETURN
        {8, " \x0B\x12\x7F\x1D\x1E\x1F\x1C", {"\0\x0C", 2}},  // SPACE HOME INS DEL and arrows
    };
    int keys = 0;
    for (const auto& [row, alone, shifted] : kRows) {
        for (int column = 0; column < 8; ++column) {
            // The shift binds tighter than the exclusive or: column 2 gives 0xFB.
            const int bit = 0xFF ^ 1 << column;
            if (const char c = alone[column]) {
                EXPECT_EQ(rows_with(machine, c), (std::map<int, int>{{row, bit}})) << +c;
                ++keys;
            }
            // A shifted string may be shorter than eight, and the columns it lacks type nothing.
            // SHIFT is column 0 of row 6, hence the 0xFE.
            if (const char c = column < std::ssize(shifted) ? shifted[column] : 0) {
                EXPECT_EQ(rows_with(machine, c), (std::map<int, int>{{row, bit}, {shift, 0xFE}}))
                    << +c;
                ++keys;
            }
        }
    }
    // The 95 printable characters and 13 control codes; the count catches a key missing from the
    // table.
    EXPECT_EQ(keys, 108);  // all that type, alone or with SHIFT
    EXPECT_EQ(rows_with(machine, '\n'), rows_with(machine, '\r'));
    for (const char c : {'\0', '\x0E', '\x01'}) {  // only CTRL types these
        EXPECT_EQ(rows_with(machine, c), (std::map<int, int>{})) << +c;
    }
}

TEST_F(Msx, AKeyIsSeenOnceItsRowsAreRead) {
    const auto read_row = [&](u8 row) {
        machine.write_port(0xAA, row);
        machine.read_port(0xA9);
    };
    EXPECT_TRUE(machine.keys_seen());
    machine.set_key_ascii('A', true);  // SHIFT in row 6, A in row 2
    // Row 7 holds neither key, so SHIFT is still unread and the press doesn't yet count as seen.
    read_row(2);
    read_row(7);
    EXPECT_FALSE(machine.keys_seen());
    read_row(6);
    EXPECT_TRUE(machine.keys_seen());
    machine.set_key_ascii('a', true);  // already down
    EXPECT_TRUE(machine.keys_seen());
    // A release has to be seen just like a press, again in both rows.
    machine.set_key_ascii('A', false);
    EXPECT_FALSE(machine.keys_seen());
    read_row(2);
    read_row(6);
    EXPECT_TRUE(machine.keys_seen());
}

TEST_F(Msx, PortCBitsAndSoundRegisters) {
    // With bit 7 clear, bits 3 to 1 name a bit of port C and bit 0 is its new value: bits 7, 1 and
    // 2 are set, then bit 1 is cleared, which leaves 0x84. 0x81 has bit 7 set and must not alter
    // any bit.
    for (const u8 command : {0x0F, 0x03, 0x05, 0x02, 0x81}) machine.write_port(0xAB, command);
    EXPECT_EQ(machine.read_port(0xAA), 0x84);
    // Only the low four bits select a register, so 0x17 and 0x07 both mean register 7.
    machine.write_port(0xA0, 0x17);
    machine.write_port(0xA1, 0xB8);
    machine.write_port(0xA0, 0x07);
    EXPECT_EQ(machine.read_port(0xA2), 0xB8);
}

TEST_F(Msx, TheStatusReadEndsTheFrameFlagAndAHalfWrittenPair) {
    machine.power_on();
    machine.read_port(0x99);
    machine.run_frame();
    // Half a pair, which the status read must discard; otherwise the next address written would be
    // off by one byte.
    machine.write_port(0x99, 0x12);
    EXPECT_EQ(machine.read_port(0x99), 0x9F);
    EXPECT_EQ(machine.read_port(0x99), 0x1F);
    // The address wraps after 0x3FFF, so the 2 lands at address 0, where it is read back.
    poke(0x3FFF, {1, 2});
    control(0x00, 0x00);
    EXPECT_EQ(machine.read_port(0x98), 2);
}

TEST_F(Msx, TextMode) {
    set_registers({0x00, 0xF0, 0x02, 0x00, 0x02, 0x00, 0x00, 0xF4});
    // The names start at 0x0800 with 40 to a row, so A is the last character of row 1 and B the
    // first of row 2.
    poke(0x0800 + 40 + 39, {'A', 'B'});
    // Characters are six pixels wide, so only the upper six bits show: white at both ends and blue
    // between. The last two pixels read below are border.
    poke(0x1000 + 8 * 'A' + 2, {0b1000'0111});
    EXPECT_THAT(pixels(8 + 6 * 39, 10, 8),
                ElementsAre(kWhite, kBlue, kBlue, kBlue, kBlue, kWhite, kBlue, kBlue));
    EXPECT_THAT(machine.screen_text(),
                testing::AllOf(testing::StartsWith("MSX1 vdp_mode_regs=00 f0 border=4 frames=0 "),
                               HasSubstr("   A\nB   ")));
}

TEST_F(Msx, GraphicsModes) {
    set_registers({0x00, 0xE0, 0x06, 0x81, 0x05, 0x36, 0x07, 0x04});
    poke(0x1800 + 8 * 32 + 1, {9});  // in the middle third
    poke(0x2800 + 9 * 8 + 3, {0x80});
    // One colour byte serves eight patterns, so 9 uses the second. 0x28 is code 2 for set pixels
    // and code 8 for the rest.
    poke(0x2040 + 1, {0x28});
    EXPECT_THAT(pixels(8, 67, 2), ElementsAre(kGreen, kRed));

    // The same byte is now both pattern and colours: red on transparent.
    control(0x02, 0x80);
    EXPECT_THAT(pixels(8, 67, 2), ElementsAre(kRed, kBlue));
    control(0x00, 0x80);
    control(0xE8, 0x81);
    EXPECT_THAT(pixels(8, 67, 2), ElementsAre(kRed, kBlue));

    // Clears the bit of register 1 that turns the display on, leaving just the backdrop colour.
    control(0xA0, 0x81);
    EXPECT_EQ(test::count_pixels(machine.frame(), kBlue), 256 * 192);
}

TEST_F(Msx, Sprites) {
    set_registers({0x00, 0xE2, 0x06, 0x80, 0x00, 0x36, 0x07, 0x04});
    // A large sprite takes four patterns, the left half first. Patterns 4 and 5 fill the left
    // eight columns, 6 and 7 only the rightmost one.
    poke(0x3800 + 4 * 8, Bytes(16, 0xFF));
    poke(0x3800 + 6 * 8, Bytes(16, 0x01));
    // The bytes are y, x, pattern and colour. A sprite starts one line below its y, and a y of
    // 0xD0 ends the list, so the last sprite isn't drawn.
    const Bytes sprites[] = {
        {9, 20, 7, 2},            // pattern 4
        {9, 24, 4, 0},            // transparent
        {9, 27, 4, 8},            // over the first
        {187, 28, 4, 0x80 | 15},  // early, and off two edges
        {0xD0, 0, 0, 0},         {50, 50, 4, 15},
    };
    for (int n = 0; const Bytes& sprite : sprites) poke(0x1B00 + 4 * n++, sprite);
    EXPECT_THAT(pixels(19, 10, 2), ElementsAre(kBlue, kGreen));
    EXPECT_THAT(pixels(26, 25, 2), ElementsAre(kGreen, kRed));
    EXPECT_THAT(pixels(34, 25, 3), ElementsAre(kRed, kGreen, kBlue));
    EXPECT_EQ(test::count_pixels(machine.frame(), kWhite), 4 * (4 + 1));

    control(0xE0, 0x81);  // small sprites
    EXPECT_EQ(test::count_pixels(machine.frame(), kRed), 64);
}

TEST_F(Msx, TheDemoShowsThreeBands) {
    machine.use_demo_firmware();
    machine.power_on();
    machine.run_frame();
    // Each band is a third of the 192 lines, and the exact count leaves no room for other pixels.
    for (const u32 band : {0x000000, 0xFF897D, 0x3EB849}) {
        EXPECT_EQ(test::count_pixels(machine.frame(), band), 256 * 64);
    }
    EXPECT_THAT(machine.screen_text(), HasSubstr("=02 c0 border=4 frames=1 pc=8001 "));
}

}  // namespace
