// The BBC Micro Model B. There is no sideways ROM paging: BASIC, once loaded, hides the DFS.
#pragma once

#include "single/cores/small6502/cpu.h"
#include "single/profiles/demo6502.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace bbc {

// The OS slot ends at 0xFFFF and so holds the 6502's reset vector at 0xFFFC. The other two both
// cover 0x8000 to 0xBFFF.
inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "os", .addr = 0xC000, .size = 16384},
    {.name = "basic", .addr = 0x8000, .size = 16384},
    {.name = "dfs", .addr = 0x8000, .size = 16384},
};

// The position in this list is not the BBC's own mode number: mode 7 is at index 0 and mode 0 at
// index 1. Mode 7 has cells of 640 / 40 = 16 by 250 / 25 = 10 pixels; the others have 8 by 8.
inline constexpr gen2::Mode kModes[] = {
    {.name = "7 TELETEXT", .text_cols = 40, .text_rows = 25, .frame_w = 640, .frame_h = 250},
    {.name = "0 80COL", .text_cols = 80, .text_rows = 32, .frame_w = 640, .frame_h = 256},
    {.name = "1 40COL", .text_cols = 40, .text_rows = 32, .frame_w = 320, .frame_h = 256},
    {.name = "2 20COL",
     .text_cols = 20,
     .text_rows = 32,
     .frame_w = 160,
     .frame_h = 256,
     .graphics = true},
    {.name = "4 MONO",
     .text_cols = 40,
     .text_rows = 32,
     .frame_w = 320,
     .frame_h = 256,
     .graphics = true},
    {.name = "5",
     .text_cols = 20,
     .text_rows = 32,
     .frame_w = 160,
     .frame_h = 256,
     .graphics = true},
};

inline constexpr std::string_view kExtensions[] = {".ssd", ".dsd", ".uef", ".vdk"};

// Being a template argument of `Machine`, the profile has to be constant at compile time. At a
// byte a cell, the 1000 cells of mode 7 run from 0x7C00 to 0x7FE7, just below the ROM at 0x8000.
inline constexpr gen2::Profile kProfile{
    .model = "BBC Micro Model B",
    .processor = "MOS 6502",
    .memory = "32K",
    .clock_hz = 2'000'000,
    .rom_slots = kRomSlots,
    .demo = gen2::demo6502::kFirmware,
    .modes = kModes,
    .screen_base = 0x7C00,
    .background = {0, 0, 160},
    .text = {255, 255, 255},
    .banner = {"BBC MICRO MODEL B - 32K", "MODE 7 TELETEXT 40X25"},
    .vdk_id = 10,
    .extensions = kExtensions,
    .staging = {.addr = 0x1900},
};

using Machine = gen2::Machine<cpu6502::Cpu, kProfile>;

}  // namespace bbc

namespace bbcdisp = gen2::video;
