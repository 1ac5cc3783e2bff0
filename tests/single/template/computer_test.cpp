/*
 * Runs whole machines, mostly the PET, and judges them by the text on their screen, their RAM and
 * their status line. The Console tests start from a cleared screen and go either through
 * exec_line, which runs a command at once, or through the key queue and a frame, which adds echo,
 * editing and the prompt. The Files tests write ROM images and media into a temporary directory
 * and load them, mostly with the power off, since a running machine refuses both.
 */
#include <gmock/gmock.h>

#include "single/profiles/bbc_micro_b.h"
#include "single/profiles/pet4032.h"
#include "tests/support/files.h"

namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr u16 kScreen = 0x8000;

/// The rows down to the cursor's, without their trailing blanks.
Lines shown(const gen2::Computer& machine) {
    Lines lines;
    for (int row = 0; row <= machine.line; ++row) {
        const std::string_view text = machine.text_row(row);
        // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row comes
        // out as an empty string.
        lines.emplace_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return lines;
}

struct Console : testing::Test {
    Console() {
        pet.power_on();
        // Takes the start-up text away, so that the tests can count rows from 0. No prompt follows
        // a command run this way.
        pet.exec_line("CLS");
    }

    void type(const std::string& keys) {
        pet.key_queue += keys;
        // The tests rely on one frame taking in the whole queue.
        pet.run_frame();
    }

    pet::Machine pet;
};

TEST_F(Console, AnswersCommands) {
    const std::string syntax = "?SYNTAX - TYPE HELP", poke = "?POKE addr,val", peek = "?PEEK addr";
    // Many numbers here would pass if they were cut to 32 or 64 bits: 4294967297 is 2^32 + 1,
    // 4294967303 is 2^32 + 7 and 18446744073709551623 is 2^64 + 7. They must be refused, and the
    // 254 still found at address 7 proves that no such POKE got through. Values, unlike addresses,
    // keep their low byte: 321 - 256 = 65, and -2 gives 254.
    const std::pair<const char*, std::string> cases[] = {
        {"print  hello you", " HELLO YOU"},
        {"PRINTX", ""},
        {"MODE", "MODE TEXT 40X25"},
        {"MODE1", "MODE TEXT 40X25"},
        {"MODE  +1x", "MODE GRAPHICS CHARS"},
        {"MODE 2", "?MODE 0-1"},
        {"MODE -1", "?MODE 0-1"},
        {"MODE 4294967297", "?MODE 0-1"},
        {"RUN ", syntax},
        {" HELP", syntax},
        {"POKE  65535, 321", "OK"},
        {"PEEK 65535", "65"},
        {"POKE 7,4294967042", "OK"},
        {"PEEK 7", "2"},
        {"POKE 7,-2", "OK"},
        {"POKE 65543,1", poke},
        {"POKE 4294967303,1", poke},
        {"POKE 7 ,1", poke},
        {"POKE 7,", poke},
        {"POKE ,1", poke},
        {"PEEK 7", "254"},
        {"PEEK 65536", peek},
        {"PEEK -4294967289", peek},
        {"PEEK 18446744073709551623", peek},
        {"PEEK", peek},
    };
    for (const auto& [command, answer] : cases) {
        // Clears the screen but neither the mode nor RAM, so a PEEK sees what an earlier case has
        // poked.
        pet.exec_line("clear");
        pet.exec_line(command);
        EXPECT_THAT(shown(pet), ElementsAre(answer, "")) << command;
    }
}

TEST_F(Console, RunShowsThePatternUntilAModeIsChosen) {
    // There is no mode 9, so the pattern has to outlast the attempt.
    type("RUN\nMODE 9\n");
    EXPECT_TRUE(pet.test_pattern);
    EXPECT_EQ(shown(pet)[1], "PIXEL TEST PATTERN (MODE TO RETURN)");
    type("MODE 1\n");
    EXPECT_FALSE(pet.test_pattern);
    // Choosing a mode clears the screen as well, which is why the typed command is gone.
    EXPECT_THAT(shown(pet), ElementsAre("MODE GRAPHICS CHARS", ">"));
}

TEST_F(Console, EditsTheLine) {
    // Return on the empty line brings up the prompt, which the two backspaces must not eat. 7Fh
    // deletes just as \b does, while 1Bh and E9h are dropped.
    type("\r\b\bprinz\x7Ft\x1B\xE9 ab\bc\n");
    EXPECT_THAT(shown(pet), ElementsAre("", "> print ac", "AC", ">"));

    // Backspace does not climb back over a wrap, but the line still gets shorter.
    type(std::string(39, 'x') + "\b\b");
    // The prompt's two columns leave room for 38 of the 39 letters. The first backspace wipes the
    // letter on the next row, the second finds the cursor in column 0 and only shortens the input.
    EXPECT_EQ(pet.input, std::string(37, 'x'));
    EXPECT_EQ(shown(pet)[3], "> " + std::string(38, 'x'));
}

TEST_F(Console, WrapsAndScrolls) {
    // When printed, \r just returns to column 0, so the F replaces the f. The 23 newlines lead
    // from row 1 to row 24, the last one.
    pet.print("gone\nfirst\rF" + std::string(23, '\n') + std::string(40, '-'));
    EXPECT_EQ(shown(pet).front(), "gone");
    // A full last row scrolls only when another character needs room.
    pet.put_char('!');
    const Lines lines = shown(pet);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "First");
    EXPECT_EQ(lines[23], std::string(40, '-'));
    EXPECT_EQ(lines[24], "!");
}

TEST_F(Console, MirrorsTheScreenWindowBothWays) {
    pet.print("\nHI");
    EXPECT_EQ(pet.ram[kScreen + 41], 'I');

    // RAM takes the control code 1Fh, but the cell keeps its H. The first exclamation mark gives
    // way to the O of the answer OK. The writes just before and just after the 25 * 40 window must
    // not show.
    pet.cpu.write(kScreen + 40, 0x1F);
    pet.cpu.write(kScreen + 42, '!');
    pet.cpu.write(kScreen - 1, '?');
    pet.cpu.write(kScreen + 25 * 40, '?');
    pet.exec_line("POKE 32768,321");
    EXPECT_THAT(shown(pet), ElementsAre("A", "HIOK", ""));
    EXPECT_EQ(pet.ram[kScreen + 40], 0x1F);
    EXPECT_EQ(pet.cells[25][0], ' ');

    pet.cpu.write(kScreen + 42, '!');
    EXPECT_EQ(pet.cells[1][2], '!');
}

TEST_F(Console, PowerOnStartsAfreshButTimeRunsOn) {
    type("POKE 7,1\nMODE 1\nRUN\nhalf");
    pet.key_queue = "left over";
    pet.power_off();
    const u64 cycles = pet.cpu.cycles;
    pet.run_frame();
    pet.power_on();
    // The 7 cycles belong to the reset. The frame run while off adds no cycles and is not counted
    // either: the one in frames comes from type().
    EXPECT_EQ(pet.cpu.cycles, cycles + 7);
    EXPECT_EQ(pet.frames, 1u);
    EXPECT_EQ(pet.ram[7] + pet.mode + pet.test_pattern, 0);
    EXPECT_EQ(pet.input + pet.key_queue, "");
    EXPECT_EQ(shown(pet).front(), "PET 4032 - 32K RAM");
}

struct Files : testing::Test {
    test::TempDir dir;
    std::string err;
    pet::Machine pet;
};

TEST_F(Files, RefusesBadRoms) {
    const std::string good = dir.write("good", Bytes(4096)), bad = dir.write("bad", Bytes(4095));
    const auto refusal = [&](const char* slot, const std::string& path) {
        return pet.load_rom_file(slot, path, err) ? "accepted" : err;
    };
    EXPECT_EQ(refusal("KERNAL", good), "unknown ROM slot KERNAL");
    // The slot name "rom" stands for the kernal.
    EXPECT_EQ(refusal("rom", bad), "kernal ROM must be 4096 bytes, got 4095");
    EXPECT_EQ(refusal("edit", dir.path()), "cannot open " + dir.path());
    pet.power_on();
    EXPECT_EQ(refusal("edit", good), "power off before loading ROM");
    EXPECT_EQ(pet.rom_info(), "none (PD demo firmware)");
}

TEST_F(Files, ARomTakesOverFromTheConsole) {
    Bytes kernal = {0xA9, 'K',  0x8D, 0x00, 0x80,  // lda #'K'; sta $8000
                    0x8D, 0x00, 0xF0,              // sta $F000
                    0x4C, 0x08, 0xF0};             // jmp *
    kernal.resize(4096);
    // The image fills $F000 to $FFFF, so the 6502's reset vector is at offset $FFC. Its low byte
    // is zero already, and this makes it $F000.
    kernal[0xFFD] = 0xF0;
    ASSERT_TRUE(pet.load_rom_file("basic", dir.write("basic", Bytes(8192)), err));
    ASSERT_TRUE(pet.load_rom_file("rom", dir.write("kernal", kernal), err));
    EXPECT_EQ(pet.status, "kernal ROM loaded (user-supplied)");
    EXPECT_EQ(pet.rom_info(), "kernal+basic (user-supplied)");

    pet.power_on();
    pet.key_queue = "HELP\n";
    pet.run_frame();
    EXPECT_EQ(pet.status, "user ROM boot");
    EXPECT_THAT(shown(pet), ElementsAre("K"));
    EXPECT_EQ(pet.key_queue, "");
    // The program's store went to the RAM beneath the ROM, while a read still gives the ROM's
    // first byte.
    EXPECT_EQ(pet.ram[0xF000], 'K');
    EXPECT_EQ(pet.read(0xF000), 0xA9);
}

TEST_F(Files, TheEarlierSlotAndTheLaterImageWin) {
    bbc::Machine bbc;
    // Both slots cover $BFFF. There basic wins over dfs in whatever order they are loaded, and
    // within a slot the new image replaces the old one.
    const auto load = [&](const char* slot, u8 fill) {
        EXPECT_TRUE(bbc.load_rom_file(slot, dir.write(slot, Bytes(16384, fill)), err));
        return bbc.read(0xBFFF);
    };
    EXPECT_EQ(load("dfs", 1), 1);
    EXPECT_EQ(load("basic", 2), 2);
    EXPECT_EQ(load("dfs", 3), 2);
    EXPECT_EQ(load("basic", 4), 4);
}

TEST_F(Files, ARefusedMediumLeavesTheOneThatWasThere) {
    const Bytes payload(3);
    ASSERT_TRUE(pet.insert_media(dir.write("GAME.PRG", payload), err));
    // The header inside counts, not the name: a .bin without it is refused below.
    ASSERT_TRUE(pet.insert_media(dir.write("a.bin", rigmedia::wrap_vdk(14, 1, payload)), err));
    EXPECT_EQ(pet.status, "inserted VDK type=1 payload=3 bytes - power on to boot");

    const auto refusal = [&](const char* name, const Bytes& bytes) {
        return pet.insert_media(dir.write(name, bytes), err) ? "accepted" : err;
    };
    EXPECT_EQ(refusal("b.BIN", payload),
              "unsupported media extension .bin (use .vdk or .prg/.d64/.tap/.vdk)");
    // Machine number 11 instead of 14 is refused even under an extension that would be accepted.
    EXPECT_EQ(refusal("c.prg", rigmedia::wrap_vdk(11, 1, payload)),
              "VDK is for a different machine");
    pet.power_on();
    EXPECT_EQ(refusal("d.prg", payload), "insert BEFORE boot: power off first");
    EXPECT_EQ(pet.media_path, dir.path("a.bin"));
}

TEST_F(Files, StagesProgramFiles) {
    // The first two bytes are the load address, low byte first, so 00 30 7 8 puts 7 at $3000 and 8
    // at $3001. A file of just two bytes has nothing to load behind an address and is taken as
    // data for $0401. At $FFFF one byte still fits, but two do not, and then none is stored.
    const struct {
        Bytes file;
        const char* status;
        u16 address;
        u8 byte;
    } cases[] = {
        {{0x00, 0x30, 7, 8}, "media staged at $3000 (2 bytes); disk/tape held for OS", 0x3001, 8},
        {{0x00, 0x30}, "media staged at $0401 (2 bytes); disk/tape held for OS", 0x0402, 0x30},
        {{0xFF, 0xFF, 7}, "media staged at $FFFF (1 bytes); disk/tape held for OS", 0xFFFF, 7},
        {{0xFF, 0xFF, 7, 8},
         "media too large to stage at $FFFF (2 bytes); disk/tape held for OS",
         0xFFFF,
         0},
        {{}, "PD demo firmware (no ROM)", 0x0401, 0},
    };
    for (const auto& c : cases) {
        // Media can only be inserted with the power off. Powering on clears RAM too: the fourth
        // case expects 0 at $FFFF, where the third has left a 7.
        pet.power_off();
        ASSERT_TRUE(pet.insert_media(dir.write("a.prg", c.file), err));
        pet.power_on();
        EXPECT_EQ(pet.status, c.status);
        EXPECT_EQ(pet.ram[c.address], c.byte) << c.status;
    }
}

}  // namespace
