// The Tandy Color Computer 2. Its reset vector lies in neither ROM slot, so the processor starts in
// the demo firmware whatever is loaded.
#pragma once

#include "base/assembler.h"
#include "single/cores/m6809/cpu.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace coco {

// Just above the BASIC slot, which ends at 0xBFFF, so a loaded ROM leaves the demo in place. The
// listing, the profile's code address and the vector all take it from here.
inline constexpr u16 kDemoOrigin = 0xC000;

// Assembles to 7C 02 00 7E C0 00, an endless loop that adds one to the byte at 0x0200.
constexpr void demo_listing(base::Assembler& a) {
    a.origin(kDemoOrigin);
    a.label("count");
    a(0x7C, a.be16(0x0200));   // inc  $0200
    a(0x7E, a.be16("count"));  // jmp  count
}
inline constexpr auto kDemo = base::assemble<demo_listing>();
// High byte first, as the 6809 reads its vectors: C0 00.
inline constexpr u8 kDemoVector[] = {base::high_byte(kDemoOrigin), base::low_byte(kDemoOrigin)};

inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "basic", .addr = 0xA000, .size = 8192},
    {.name = "extbas", .addr = 0x8000, .size = 8192},
};

// Cells are 8 wide throughout, but 192 / 16 = 12 high with 16 rows and 8 high with 24.
inline constexpr gen2::Mode kModes[] = {
    {.name = "TEXT 32X16", .text_cols = 32, .text_rows = 16, .frame_w = 256, .frame_h = 192},
    {.name = "PMODE 256X192",
     .text_cols = 32,
     .text_rows = 16,
     .frame_w = 256,
     .frame_h = 192,
     .graphics = true},
    {.name = "TEXT 64X24", .text_cols = 64, .text_rows = 24, .frame_w = 512, .frame_h = 192},
};

inline constexpr std::string_view kExtensions[] = {".dsk", ".cas", ".bin", ".vdk"};

// The largest text screen, 64 by 24 at a byte a cell, runs from 0x0400 to 0x09FF. That keeps it
// clear of the demo's counter below and the staging address above.
inline constexpr gen2::Profile kProfile{
    .model = "Tandy Color Computer 2",
    .processor = "Motorola 6809E",
    .memory = "64K",
    .clock_hz = 894'886,
    .rom_slots = kRomSlots,
    .demo = {.code = {kDemoOrigin, kDemo}, .reset_vector = {cpu6809::kResetVector, kDemoVector}},
    .modes = kModes,
    .screen_base = 0x0400,
    .background = {0, 48, 160},
    .text = {255, 255, 255},
    .banner = {"COLOR COMPUTER 2 - 64K", "32X16 TEXT, MC6847 256X192"},
    .vdk_id = 15,
    .extensions = kExtensions,
    .staging = {.addr = 0x0E00},
};

using Machine = gen2::Machine<cpu6809::Cpu, kProfile>;

}  // namespace coco

namespace cocodisp = gen2::video;
