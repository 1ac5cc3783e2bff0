// The Commodore VIC-20. Whatever the banner says, RAM fills the address space.
#pragma once

#include "single/cores/small6502/cpu.h"
#include "single/profiles/demo6502.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace vic20 {

inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "kernal", .addr = 0xE000, .size = 8192},
    {.name = "basic", .addr = 0xC000, .size = 8192},
    {.name = "chargen", .addr = 0x8000, .size = 4096},
};

// The frame decides how wide a character comes out: 352 / 22 = 16 pixels in the text mode, 176 /
// 22 = 8 in the other.
inline constexpr gen2::Mode kModes[] = {
    {.name = "TEXT 22X23", .text_cols = 22, .text_rows = 23, .frame_w = 352, .frame_h = 184},
    {.name = "HIRES 176X184",
     .text_cols = 22,
     .text_rows = 23,
     .frame_w = 176,
     .frame_h = 184,
     .graphics = true},
};

inline constexpr std::string_view kExtensions[] = {".prg", ".d64", ".tap", ".crt", ".vdk"};

// From $1001 to the screen at $1E00 there are 3583 bytes, and a longer program staged there runs
// on into the screen's memory. A program file starts with its own address, which takes the place
// of addr: bytes 01 10 give $1001.
inline constexpr gen2::Profile kProfile{
    .model = "Commodore VIC-20",
    .processor = "MOS 6502",
    .memory = "5K (+expansion)",
    .clock_hz = 1'022'727,
    .rom_slots = kRomSlots,
    .demo = gen2::demo6502::kFirmware,
    .modes = kModes,
    .screen_base = 0x1E00,
    .background = {0, 32, 160},
    .text = {160, 255, 255},
    .banner = {"VIC-20 3583 BYTES FREE", "22X23 TEXT, VIC-I"},
    .vdk_id = 11,
    .extensions = kExtensions,
    .staging = {.addr = 0x1001, .program_file = true},
};

using Machine = gen2::Machine<cpu6502::Cpu, kProfile>;

}  // namespace vic20

namespace vic20disp = gen2::video;
