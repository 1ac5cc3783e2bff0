// The Commodore 128, as one 6502 with one bank: there is no MMU and no Z80.
#pragma once

#include "single/cores/small6502/cpu.h"
#include "single/profiles/demo6502.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace c128 {

// The slots do not overlap: BASIC ends at 0x7FFF, and the character ROM ends at 0xDFFF where the
// kernal begins. The kernal reaches 0xFFFF and so holds the reset vector.
inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "kernal", .addr = 0xE000, .size = 8192},
    {.name = "basic", .addr = 0x4000, .size = 16384},
    {.name = "chargen", .addr = 0xD000, .size = 4096},
};

// Cells are 8 by 8 pixels in all three modes, as in 640 / 80 and 200 / 25.
inline constexpr gen2::Mode kModes[] = {
    {.name = "40COL VIC", .text_cols = 40, .text_rows = 25, .frame_w = 320, .frame_h = 200},
    {.name = "80COL VDC", .text_cols = 80, .text_rows = 25, .frame_w = 640, .frame_h = 200},
    {.name = "HIRES 320X200",
     .text_cols = 40,
     .text_rows = 25,
     .frame_w = 320,
     .frame_h = 200,
     .graphics = true},
};

inline constexpr std::string_view kExtensions[] = {".d64", ".prg", ".crt", ".tap", ".vdk"};

// The processor text does not choose the core; the `Machine` alias below does. The 80 by 25
// screen, at a byte a cell, ends at 0x0BCF, well below the staging address.
inline constexpr gen2::Profile kProfile{
    .model = "Commodore 128",
    .processor = "MOS 8502 + Z80",
    .memory = "128K",
    .clock_hz = 1'000'000,
    .rom_slots = kRomSlots,
    .demo = gen2::demo6502::kFirmware,
    .modes = kModes,
    .screen_base = 0x0400,
    .background = {0, 32, 144},
    .text = {192, 255, 192},
    .banner = {"C128 - 128K RAM, 8502+Z80", "40X25 VIC-IIE / 80X25 VDC"},
    .vdk_id = 16,
    .extensions = kExtensions,
    .staging = {.addr = 0x1C01, .program_file = true},
};

using Machine = gen2::Machine<cpu6502::Cpu, kProfile>;

}  // namespace c128

namespace c128disp = gen2::video;
