// All twenty-five programs, as a user meets them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/process/process.h"

namespace family {

// Decides which options a program takes and how it is made to end. The order matters:
// runs_test.cpp uses the value as an index into its messages, from 0 for first_generation to 2 for
// panel.
enum class Kind { first_generation, second_generation, panel };

struct Program {
    const char* machine;
    const char* version;
    Kind kind;
    const char* banner;  ///< in its screen dump when it starts without any firmware file

    bool is_panel() const { return kind == Kind::panel; }
};

// The order matters here too: runs_test.cpp takes entries 0, 5 and 10, which are c64, pet4032 and
// apple-iigs, as one program of each kind. A row put in before them would shift that choice.
inline constexpr Program kPrograms[] = {
    {"c64", "0.2.3", Kind::first_generation, "DESKPIECE"},
    {"apple-iie", "0.2.3", Kind::first_generation, "DESKPIECE APPLE IIE"},
    {"vax", "0.2.2", Kind::first_generation, "DESKPIECE VAX"},
    {"cpc464", "0.1.2", Kind::second_generation, "CPC 464 - 64K RAM"},
    {"coco2", "0.1.2", Kind::second_generation, "COLOR COMPUTER 2"},
    {"pet4032", "0.1.2", Kind::second_generation, "PET 4032 - 32K RAM"},
    {"vic20", "0.1.2", Kind::second_generation, "VIC-20 3583 BYTES FREE"},
    {"bbc-micro-b", "0.1.2", Kind::second_generation, "BBC MICRO MODEL B"},
    {"c128", "0.1.2", Kind::second_generation, "C128 - 128K RAM"},
    {"ti994a", "0.1.2", Kind::second_generation, "TI-99/4A - TMS9900"},
    {"apple-iigs", "0.1.3", Kind::panel, "APPLE IIGS-STYLE"},
    {"atarist", "0.2.4", Kind::panel, "ATARI 1040ST-STYLE"},
    {"sinclair-ql", "0.2.4", Kind::panel, "SINCLAIR QL-STYLE"},
    {"amiga-500", "0.1.3", Kind::panel, "AMIGA 500-STYLE"},
    {"x68000", "0.1.3", Kind::panel, "SHARP X68000-STYLE"},
    {"trs80", "0.2.3", Kind::panel, "TRS-80 MODEL I/III DEMO"},
    {"osborne-1", "0.1.3", Kind::panel, "OSBORNE 1-STYLE"},
    {"macintosh-128k", "0.1.3", Kind::panel, "MACINTOSH 128K-STYLE"},
    {"msx1", "0.1.4", Kind::panel, "MSX1 vdp_mode_regs=02 c0"},
    {"ibmpc5150", "0.1.4", Kind::panel, "IBM PC 5150-STYLE"},
    {"spectrum48k", "0.1.4", Kind::panel, "Spectrum 48K border=1"},
    {"zx81", "0.2.4", Kind::panel, "DESKPIECE ZX81 DEMO"},
    {"altair8800", "0.1.4", Kind::panel, "ALTAIR 8800-STYLE"},
    {"atari800xl", "0.1.4", Kind::panel, "Atari800XL antic_dma=22"},
    {"archimedes-a3000", "0.1.3", Kind::panel, "ARCHIMEDES A3000-STYLE"},
};

/// A run of `program` that ends by itself, soon.
inline test::Command short_run(const Program& program, test::Command arguments = {}) {
    // Panels end after 20 ms by their own timer; the others end once they have written their shot,
    // which /dev/null discards.
    const test::Command ending = program.is_panel() ? test::Command{"--screenshot-after-ms", "20"}
                                                    : test::Command{"--shot", "/dev/null"};
    // The ending comes last, so `arguments` must not close with an option that still wants a
    // value, or it would take the first word of the ending.
    arguments.insert(arguments.end(), ending.begin(), ending.end());
    return test::deskpiece(program.machine, arguments);
}

/// The window size in `program`'s own options.
inline test::Command sized(const Program& program, int width, int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    if (program.is_panel()) return {"--width", w, "--height", h};
    return {"--size", w + "x" + h};
}

/// A test that runs once for each program.
class EveryProgram : public testing::TestWithParam<Program> {
protected:
    const Program& program = GetParam();
    const test::TempDir dir;
    // Built from `dir`, so it must stay declared after it, as members are initialised in the order
    // of declaration.
    const test::Launch in_dir{.directory = dir.path()};
};

/// For what is one piece of code, such as the start-up: one program of each run loop.
class EveryRunLoop : public EveryProgram {};

// GoogleTest accepts letters, digits and underscores in these names, so apple-iie becomes
// apple_iie. They must also stay unique.
inline std::string name_of(const testing::TestParamInfo<Program>& info) {
    std::string name = info.param.machine;
    std::ranges::replace(name, '-', '_');
    return name;
}

// GoogleTest finds this by the namespace of its argument and prints the machine in place of the
// bytes of the struct.
inline void PrintTo(const Program& program, std::ostream* out) { *out << program.machine; }

}  // namespace family
