// The Sharp X68000 as a skeleton: a 68000, RAM, the IPL's place at $FE0000, and the first 32K of
// text video RAM shown in monochrome.
#pragma once

#include "panel/machines/skeleton/m68000/machine.h"

namespace x68000 {

inline constexpr skeleton::Model kModel{
    .name = "Sharp X68000",
    .disk_tag = "X68000",
    .rom_limit_kb = 128,
    .ram_sizes_kb = {2048, 1024},
    .map = {.address_mask = 0xFFFFFF,
            .rom = 0xFE0000,
            .video_ram = 0xE00000,
            .devices = {0xE80000, 0xF7FFFF}},
    .video = {.layout = skeleton::VideoMode::monochrome,
              .width = 512,
              .height = 512,
              .address = 0xE00000},
    .console_cols = 80,
    .console_rows = 25,
    .console_bg = 0x101078,
    .headline = "SHARP X68000-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"68000 10MHZ - 512X512 / 768X512, YM2151 CLASS",
              "IPL/HUMAN68K FREE RELEASE IS NON-COMMERCIAL: LINK ONLY.",
              "CGROM NOT IN FREE RELEASE. USER ROMS VIA --ROM."},
};

struct Machine : skeleton::Machine68000 {
    Machine() : Machine68000(kModel) {}
};

}  // namespace x68000
