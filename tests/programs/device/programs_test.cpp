// The device machines' programs, with and without their free firmware.
#include <gmock/gmock.h>

#include "tests/support/process/process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Program {
    const char* machine;
    const char* rom_file;
    const char* rom_name;
    const char* not_found;
    const char* demo_status;
    const char* too_large;
};

constexpr Program kPrograms[] = {
    {"ibmpc5150", "glabios5150.rom", "GLaBIOS 0.4.2 PC 5150 (GPL-3.0, bundled)",
     "bundled GLaBIOS ROM not found; using demo", "demo", "PC BIOS ROM must be 1..8192 bytes"},
    {"msx1", "cbios_main_msx1_eu.rom", "C-BIOS 0.34 MSX1 EU + BASIC (BSD-2-Clause, bundled)",
     "bundled C-BIOS ROM not found; using demo pattern", "demo pattern",
     "MSX main ROM must be 1..32768 bytes"},
    {"spectrum48k", "opense.rom", "OpenSE BASIC 3.2.1 (GPL-2.0-or-later, bundled)",
     "bundled OpenSE ROM not found (rom/opense.rom); using demo pattern", "demo pattern",
     "Spectrum ROM must be 1..16384 bytes"},
    {"altair8800", "monitor.bin", "our front-panel monitor (MIT, bundled)",
     "bundled monitor not found; using demo", "demo",
     "monitor ROM card must be 1..4096 bytes (at $F000)"},
    {"atari800xl", "altirraos_xl.rom", "AltirraOS XL + Altirra BASIC (permissive, bundled)",
     "bundled AltirraOS ROM not found; using demo pattern", "demo pattern",
     "Atari XL OS ROM must be 1..16384 bytes"},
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

TEST(DevicePrograms, OpenSeObeysTypedText) {
    // Typing begins by the host's clock. Should OpenSE still be starting, it loses only blanks.
    // Each key takes 1.2 s.
    const test::Outcome outcome =
        test::run(test::deskpiece("spectrum48k", {"--type", "  border 2\n", "--print-screen",
                                                  "--screenshot-after-ms", "17000"}),
                  {test::source_dir()});
    EXPECT_THAT(outcome.out, HasSubstr("Spectrum 48K border=2 ")) << outcome.err;
}

}  // namespace
