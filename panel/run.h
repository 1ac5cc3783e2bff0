// The main program of all fifteen panel machines: options, window, firmware, disk and the loop.
//
//     int main(int argc, char** argv) {
//         return panel::run<amiga::Machine>(argc, argv, amiga::kProgram, amiga::kLook);
//     }
#pragma once

#include <functional>
#include <memory>

#include "panel/look.h"
#include "panel/wiring.h"
#include "toolkit/program.h"

namespace panel {

struct Timing {
    double frame_step = 0.02;   ///< seconds
    double typing_start = 2.5;  ///< seconds until the --type text goes in
};

/// What a program adds to the common main.
struct Variant {
    Timing timing = {};
    /// Its own options; the ten that all panel programs have are added to them.
    PxOptionTable options = {};
    /// Runs once the window is open. `rom_path`, from --rom, is inserted afterwards unless it is
    /// left empty. False ends the program with `err` and status 2.
    std::function<bool(std::string& rom_path, std::string& err)> set_up = {};
    /// What --print-screen shows in front of "status=".
    std::function<std::string()> dump_prefix = {};
};

/// Gives the exit status.
int run_variant(int argc, char** argv, const PxProgram& program, const Look& look,
                const Wiring& machine, Variant variant);

/// The variant that boots the machine's free ROM, or on request its demo firmware.
int run_plain(int argc, char** argv, const PxProgram& program, const Look& look,
              const Wiring& machine, const Timing& timing,
              Hook<bool(std::string& err)> use_bundled_rom);

template <PlainMachine Machine>
int run(int argc, char** argv, const PxProgram& program, const Look& look,
        const Timing& timing = {}) {
    const auto machine = std::make_unique<Machine>();
    return run_plain(argc, argv, program, look, wire(*machine), timing,
                     [&machine](std::string& err) { return machine->use_bundled_rom(err); });
}

}  // namespace panel
