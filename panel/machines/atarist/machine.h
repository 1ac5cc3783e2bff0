// The Atari 1040ST as a skeleton: a 68000, RAM, TOS's place at $FC0000 and the low-resolution
// screen in a fixed palette. EmuTOS runs when it is installed, but finds no devices to boot with.
#pragma once

#include "panel/machines/skeleton/m68000/machine.h"

namespace atarist {

inline constexpr skeleton::Model kModel{
    .name = "Atari 1040ST",
    .disk_tag = "ATARIST",
    .rom_limit_kb = 512,
    .ram_sizes_kb = {1024, 512},
    .map = {.address_mask = 0xFFFFFF,
            .rom = 0xFC0000,
            .boot_overlay = true,
            .devices = {0xFF8000, 0xFFFFFF}},
    .video = {.layout = skeleton::VideoMode::planar,
              .width = 320,
              .height = 200,
              .bits_per_pixel = 4,
              .address = 0x78000},
    .free_firmware = {.program = "deskpiece-atarist",
                      .file = "etos192uk.img",
                      .name = "EmuTOS 1.4 192K UK (GPL-2.0, bundled)"},
    .console_cols = 80,
    .console_rows = 25,
    .console_bg = 0x186038,
    .headline = "ATARI 1040ST-STYLE DEMO FIRMWARE (OURS)",
    .notes = {"68000 8MHZ 1M - 320X200X16 / 640X200X4 / 640X400",
              "NEW IN 0.2.0: 68000 CORE EXECUTES BUNDLED EMUTOS.",
              "EMUTOS GPL-2.0 BUNDLED; DESKTOP BOOT NOT YET CLAIMED."},
};

struct Machine : skeleton::Machine68000 {
    Machine() : Machine68000(kModel) {}
};

}  // namespace atarist
