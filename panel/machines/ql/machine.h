// The Sinclair QL as a skeleton: a 68000 on the 68008's twenty address lines, the ROM at 0, and
// RAM from $20000 with a four-colour screen at its start.
#pragma once

#include "panel/machines/skeleton/m68000/machine.h"

namespace ql {

inline constexpr skeleton::Model kModel{
    .name = "Sinclair QL",
    .disk_tag = "SINCLAIRQL",
    .rom_limit_kb = 64,
    .ram_sizes_kb = {256, 128},
    .map = {.address_mask = 0xFFFFF, .rom = 0, .ram = 0x20000, .devices = {0x18000, 0xFFFFF}},
    .video = {.layout = skeleton::VideoMode::planar,
              .width = 512,
              .height = 256,
              .bits_per_pixel = 2,
              .address = 0x20000},
    .console_cols = 85,
    .console_rows = 25,
    .console_bg = 0x10186E,
    .headline = "SINCLAIR QL-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"68008 7.5MHZ - 512X256 MODE4 / 256X256 MODE8",
              "NEW IN 0.2.0: 68000 CORE EXECUTES INSERTED ROM.",
              "MINERVA (GPL) LINK-LISTED; QDOS USER-SUPPLIED."},
};

struct Machine : skeleton::Machine68000 {
    Machine() : Machine68000(kModel) {}
};

}  // namespace ql
