// The TI-99/4A. The GROM is plain memory here, and so is the screen.
#pragma once

#include "base/assembler.h"
#include "single/cores/tms9900/cpu.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace ti99 {

// The TMS9900 keeps its registers in memory, sixteen words from the workspace address, here $83E0
// to $83FF. Code and workspace must not overlap.
inline constexpr u16 kDemoOrigin = 0x0100, kDemoWorkspace = 0x83E0;

constexpr void demo_listing(base::Assembler& a) {
    a(a.be16(0x05A0), a.be16(0x0200));  // inct @>0200
    // The distance counts in words from the instruction after the jump: $0106 - 3 x 2 = $0100, the
    // start of the listing.
    a(0x10, -3);                        // jmp  three words back
}
// A reset loads two words, the workspace pointer first and then the program counter, so the order
// here is fixed.
constexpr void vector_listing(base::Assembler& a) {
    a(a.be16(kDemoWorkspace), a.be16(kDemoOrigin));
}
inline constexpr auto kDemo = base::assemble<demo_listing>();
inline constexpr auto kDemoVector = base::assemble<vector_listing>();

inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "console", .addr = 0x0000, .size = 8192},
    {.name = "grom", .addr = 0x6000, .size = 8192},
};

// A cell is 8 pixels wide at 32 columns, but 240 / 40 = 6 at 40.
inline constexpr gen2::Mode kModes[] = {
    {.name = "TEXT 32X24", .text_cols = 32, .text_rows = 24, .frame_w = 256, .frame_h = 192},
    {.name = "GRAPHICS 256X192",
     .text_cols = 32,
     .text_rows = 24,
     .frame_w = 256,
     .frame_h = 192,
     .graphics = true},
    {.name = "TEXT 40X24", .text_cols = 40, .text_rows = 24, .frame_w = 240, .frame_h = 192},
};

inline constexpr std::string_view kExtensions[] = {".rpk", ".bin", ".dsk", ".vdk"};

// Without program_file, staged media go to $A000 whole, and no address is read from their first
// bytes.
inline constexpr gen2::Profile kProfile{
    .model = "TI-99/4A",
    .processor = "TMS9900",
    .memory = "16K VDP + 256B scratch",
    .clock_hz = 3'000'000,
    .rom_slots = kRomSlots,
    .demo = {.code = {kDemoOrigin, kDemo}, .reset_vector = {cpu9900::kResetVector, kDemoVector}},
    .modes = kModes,
    .screen_base = 0x2000,
    .background = {32, 64, 192},
    .text = {255, 255, 255},
    .banner = {"TI-99/4A - TMS9900 3MHZ", "32X24 TEXT, TMS9918A 256X192"},
    .vdk_id = 13,
    .extensions = kExtensions,
    .staging = {.addr = 0xA000},
};

using Machine = gen2::Machine<cpu9900::Cpu, kProfile>;

}  // namespace ti99

namespace ti99disp = gen2::video;
