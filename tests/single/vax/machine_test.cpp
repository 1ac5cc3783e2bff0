/*
 * Drives the machine as a user would, with power, keys, frames and files, and compares the text it
 * shows. Commands typed at the monitor are answered as the keys arrive, while the processor moves
 * on in run_frame. A test can therefore change memory by typing and then run a frame to see the
 * change executed.
 */
#include "single/vax/machine.h"

#include <gmock/gmock.h>

#include "tests/support/files.h"

namespace vax {
namespace {

class VaxMachine : public testing::Test {
protected:
    /// The rows down to the cursor's.
    std::string screen() const {
        std::string text;
        for (int row = 0; row <= machine.terminal.cursor_row; ++row) {
            text += machine.text_screen()[row] + "\n";
        }
        return text;
    }

    /// Types on a blank screen, and gives what it shows then.
    std::string type(std::string_view keys) {
        // Only the terminal is reset here, so memory and processor state carry over from one call
        // to the next.
        machine.terminal.reset();
        for (const char key : keys) machine.key_press(key);
        return screen();
    }

    Machine machine;
    test::TempDir dir;
    std::string err;
};

TEST_F(VaxMachine, TheDemoCountsToTenAtEveryPowerOn) {
    for (int run = 0; run < 2; ++run) {
        machine.power_on();
        EXPECT_EQ(machine.status, "running PD demo (subset core)");
        machine.run_frame();
        // The first frame reaches the halt; the second must add nothing to the screen.
        machine.run_frame();
        EXPECT_EQ(screen(),
                  "DESKPIECE VAX - CLEAN ROOM SCOPING SKELETON\n"
                  "MICROVAX II / VAXSTATION 3100 CLASS - SUBSET CORE\n"
                  "NO FIRMWARE SHIPPED: ADD YOUR OWN IN ROM/\n"
                  "NO MEDIA INSERTED\n"
                  ">>> PD DEMO: COUNT R0 TO 10 IN VAX SUBSET CODE\n"
                  ">>> HALT  R0=10  INSTR=32\n"
                  ">>>\n");
        EXPECT_EQ(machine.status, "demo halted cleanly - reset to run again");
    }
}

TEST_F(VaxMachine, AFrameCountsInstructionsAndAnErrorPrintsNoHaltLine) {
    machine.power_on();
    // The low byte is stored first, so FE11 puts 11 FE at 1000: a branch by -2, counted from 1002,
    // which lands on 1000 again. The loop never ends, so the frame stops at its full quota of
    // instructions.
    type("deposit 1000 FE11\n");  // brb .
    machine.run_frame();
    EXPECT_EQ(machine.cpu.instructions, 15'000u);

    // The loop has left the processor at 1000, so the byte put there is the next opcode it meets.
    const std::string before = type("deposit 1000 FB\n");
    machine.run_frame();
    EXPECT_EQ(machine.status, "unimplemented VAX opcode - halted (subset core)");
    EXPECT_EQ(screen(), before);
}

TEST_F(VaxMachine, TheMonitorAnswers) {
    // The lines run in order on one machine, so a deposit shows in later answers. Addresses wrap
    // at 16 MB: 12345678 at FFFFFE puts 78 56 in the last two bytes and 34 12 at 0 and 1, and so
    // 1000000 reads 00001234. The 19-digit address stops at FFFFFFFF, wraps to FFFFFF and reads 56
    // 34 12 00. A deposit without a value stores 0.
    constexpr std::pair<const char*, const char*> kDialogue[] = {
        {"", ""},
        {"help",
         "PD MONITOR (OURS, NOT DEC FIRMWARE): HELP SHOW SYSTEM|MEDIA\n"
         "EXAMINE <hex>  DEPOSIT <hex> <hex>  BOOT  HALT\n"},
        {"Show System", "DESKPIECE VAX SUBSET CORE, 16MB RAM MODEL\nPC=4107 R0=10 INSTR=32\n"},
        {"show media", "NO MEDIA INSERTED\n"},
        {"examine 1000", "00001000: D65000D0\n"},
        {"deposit fffffe 12345678", "DEPOSITED\n"},
        {"examine 1000000z", "01000000: 00001234\n"},
        {"examine 123456789abcdef0123", "FFFFFFFF: 00123456\n"},
        {"deposit 1000", "DEPOSITED\n"},
        {"examine 1000", "00001000: 00000000\n"},
        {"examine", "?UNKNOWN COMMAND - TRY HELP\n"},
        {"boot now", "?UNKNOWN COMMAND - TRY HELP\n"},
        {"boot", "BOOTING PD DEMO (SUBSET CODE)\n"},
    };
    machine.power_on();
    machine.run_frame();
    for (const auto& [command, answer] : kDialogue) {
        const std::string line = command + std::string("\n");
        EXPECT_EQ(type(line), line + answer + ">>>\n");
    }
    // Boot puts the demo back over the zeros deposited at 1000 but keeps the instruction count: 32
    // + 32 = 64.
    machine.run_frame();
    EXPECT_THAT(screen(), testing::HasSubstr("HALT  R0=10  INSTR=64"));
}

TEST_F(VaxMachine, EditsTheLineAndHaltsFromTheMonitor) {
    EXPECT_EQ(type("off"), "\n");
    machine.power_on();
    type("lost in the reset");
    // Power-on must drop the unfinished line, or the command typed next would be joined to it and
    // not be known.
    machine.power_on();
    // The first backspace finds an empty line and does nothing. The next one and the delete take
    // off y and x, the escape is ignored, and t completes "halt", which the carriage return
    // enters.
    EXPECT_EQ(type("\bhalxy\b\x7F\33t\r"), "halt\nHALTED\n>>>\n");
    machine.run_frame();
    EXPECT_EQ(machine.cpu.instructions, 0u);
    EXPECT_EQ(machine.status, "halted from PD monitor");
}

TEST_F(VaxMachine, TakesFirmwareOfAPlausibleSize) {
    // Both limits are inclusive: 4096 and 1048576 bytes are taken, one byte less or more is
    // refused, and each refusal has its own message.
    EXPECT_FALSE(machine.load_firmware_file(dir.write("rom", Bytes(4095)), err));
    EXPECT_EQ(err, "firmware size implausible: 4095");
    EXPECT_FALSE(machine.load_firmware_file(dir.write("rom", Bytes(1048577)), err));
    EXPECT_EQ(err, "firmware " + dir.path("rom") + " is too large (more than 1048576 bytes)");
    EXPECT_FALSE(machine.load_firmware_file(dir.path(), err));
    EXPECT_EQ(err, "cannot open firmware " + dir.path());
    for (const int size : {4096, 1048576}) {
        EXPECT_TRUE(machine.load_firmware_file(dir.write("rom", Bytes(size)), err));
    }
    machine.power_on();
    EXPECT_EQ(machine.text_screen()[2], "USER FIRMWARE PRESENT (NOT EXECUTED IN PILOT)");
}

TEST_F(VaxMachine, TakesDisksTapesAndItsOwnContainers) {
    const struct {
        const char* name;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"a.img", Bytes(511), false}, {"a.DSK", Bytes(512), true},
        {"a.vhd", Bytes(512), true},  {"a.tap", Bytes(3), false},
        {"a.tpc", Bytes(4), true},    {"a.vdk", rigmedia::wrap_vdk(2, 1, Bytes(1)), false},
        {"a.bin", Bytes(512), false}, {"a.vdk", rigmedia::wrap_vdk(3, 1, Bytes(1)), true},
    };
    // The pairs sit on either side of a limit: 512 bytes for a disk, 4 for a tape, and a first
    // argument of 3 for the container. The case of the extension does not matter.
    for (const auto& [name, bytes, accepted] : cases) {
        EXPECT_EQ(machine.insert_media(dir.write(name, bytes), err), accepted) << name;
    }
    // This is the message from a.bin; the container accepted after it leaves err as it was.
    EXPECT_EQ(err, "expected .vdk, disk .img/.dsk, or tape .tap");
    machine.power_on();
    EXPECT_EQ(machine.text_screen()[3], "MEDIA: VDK type=1 payload=1 bytes");
}

}  // namespace
}  // namespace vax
