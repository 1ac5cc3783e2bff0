// The Amiga 500 as a skeleton: a 68000, chip RAM and Kickstart's place at $F80000. Without the
// custom chips, the screen is four interleaved planes at a fixed address.
#pragma once

#include "panel/machines/skeleton/m68000/machine.h"

namespace amiga {

inline constexpr skeleton::Model kModel{
    .name = "Amiga 500",
    .disk_tag = "AMIGA500",
    .rom_limit_kb = 512,
    .ram_sizes_kb = {512, 1024},
    .map = {.address_mask = 0xFFFFFF,
            .rom = 0xF80000,
            .boot_overlay = true,
            .devices = {0xB00000, 0xBFFFFF}},
    .video = {.layout = skeleton::VideoMode::planar,
              .width = 320,
              .height = 200,
              .bits_per_pixel = 4,
              .address = 0x10000},
    .console_cols = 80,
    .console_rows = 25,
    .console_bg = 0x101078,
    .headline = "AMIGA 500-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"68000 7.14MHZ 512K CHIP - OCS 320X200X16 / 640X200 / HAM",
              "NO KICKSTART BUNDLED. AROS (APL) IS LINK-LISTED, NOT BUNDLED.",
              "SEE LINKS.MD + ROM/README.MD FOR LICENCE NOTES."},
};

struct Machine : skeleton::Machine68000 {
    Machine() : Machine68000(kModel) {}
};

}  // namespace amiga
