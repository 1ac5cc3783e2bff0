/*
 * Describes the machine to the shared skeleton as a table, and gives its ARM2 a fixed state at
 * reset.
 */
#include "panel/machines/archimedes/machine.h"

namespace archimedes {

constexpr u32 kInitialStack = 0x8000;

// The screen takes 640 * 256 / 2 = 81920 bytes from 0x80000, which ends well inside the smaller
// RAM size.
constexpr skeleton::Model kModel{
    .name = "Archimedes A3000",
    .disk_tag = "ARCHA3000",
    .rom_limit_kb = 2048,
    .ram_sizes_kb = {1024, 2048},
    .map = {.address_mask = 0x3FFFFFF,
            .rom = 0x3400000,
            .boot_overlay = true,
            .devices = {0x3000000, 0x30FFFFF}},
    .video = {.layout = skeleton::VideoMode::packed,
              .width = 640,
              .height = 256,
              .bits_per_pixel = 4,
              .address = 0x80000},
    .console_cols = 80,
    .console_rows = 25,
    .console_bg = 0x101078,
    .headline = "ARCHIMEDES A3000-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"ARM2 8MHZ 1M RAM - VIDC 640X512 / 640X256 MODES",
              "RISC OS 5 IS APACHE-2.0 BUT NOT AN ARCHIMEDES ROM.",
              "ORIGINAL RISC OS 2/3 ROMS USER-SUPPLIED; SEE LINKS.MD."},
};

// The base is built before cpu, so attaching waits for the constructor's body.
Machine::Machine() : skeleton::Machine(kModel) { attach(cpu); }

void Machine::reset_cpu() {
    // Clears the program counter with the rest, so the stack pointer must be set afterwards.
    cpu.r = {};
    cpu.r[arm2::kSp] = kInitialStack;
    cpu.psr = cpu.kResetPsr;
    cpu.halted = false;
}

}  // namespace archimedes
