// The Commodore PET 4032. Its screen window holds ASCII, not the PET's screen codes.
#pragma once

#include "single/cores/small6502/cpu.h"
#include "single/profiles/demo6502.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace pet {

// load_rom_file takes the name "rom" to mean the first slot, so the order counts. A file must
// match its slot's size exactly. The first three slots fill $C000 to $FFFF without a gap.
inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "kernal", .addr = 0xF000, .size = 4096},
    {.name = "basic", .addr = 0xC000, .size = 8192},
    {.name = "edit", .addr = 0xE000, .size = 4096},
    {.name = "chargen", .addr = 0x9000, .size = 2048},
};

inline constexpr gen2::Mode kModes[] = {
    {.name = "TEXT 40X25", .text_cols = 40, .text_rows = 25, .frame_w = 320, .frame_h = 200},
    {.name = "GRAPHICS CHARS",
     .text_cols = 40,
     .text_rows = 25,
     .frame_w = 320,
     .frame_h = 200,
     .graphics = true},
};

inline constexpr std::string_view kExtensions[] = {".prg", ".d64", ".tap", ".vdk"};

// The screen's 40 x 25 = 1000 characters run from $8000 to $83E7. With program_file set, the first
// two bytes of a staged file are its load address, low byte first: 01 04 means $0401 and replaces
// addr.
inline constexpr gen2::Profile kProfile{
    .model = "Commodore PET 4032",
    .processor = "MOS 6502",
    .memory = "32K",
    .clock_hz = 1'000'000,
    .rom_slots = kRomSlots,
    .demo = gen2::demo6502::kFirmware,
    .modes = kModes,
    .screen_base = 0x8000,
    .background = {0, 24, 128},
    .text = {220, 240, 255},
    .banner = {"PET 4032 - 32K RAM", "40X25 TEXT, 320X200 PIXELS"},
    .vdk_id = 14,
    .extensions = kExtensions,
    .staging = {.addr = 0x0401, .program_file = true},
};

using Machine = gen2::Machine<cpu6502::Cpu, kProfile>;

}  // namespace pet

namespace petdisp = gen2::video;
