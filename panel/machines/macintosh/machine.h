// The Macintosh 128K as a skeleton: a 68000, RAM, a ROM at $400000 and the monochrome screen,
// which stays where it is when the RAM grows.
#pragma once

#include "panel/machines/skeleton/m68000/machine.h"

namespace macintosh {

inline constexpr skeleton::Model kModel{
    .name = "Macintosh 128K",
    .disk_tag = "MAC128K",
    .rom_limit_kb = 128,
    .ram_sizes_kb = {128, 512},
    .map = {.address_mask = 0xFFFFFF,
            .rom = 0x400000,
            .boot_overlay = true,
            .devices = {0x800000, 0x8FFFFF}},
    .video = {.layout = skeleton::VideoMode::monochrome,
              .width = 512,
              .height = 342,
              .address = 0x14E00},
    .console_cols = 64,
    .console_rows = 25,
    .console_bg = 0x303038,
    .headline = "MACINTOSH 128K-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"68000 7.83MHZ 128K RAM - 512X342 MONO BUILT-IN DISPLAY",
              "NO APPLE ROM BUNDLED: TOOLBOX ROM IS USER-SUPPLIED ONLY.",
              "INSERT YOUR OWN DUMP WITH --ROM; LINE-A TRAPS EXECUTE."},
};

struct Machine : skeleton::Machine68000 {
    Machine() : Machine68000(kModel) {}
};

}  // namespace macintosh
