// The Amstrad CPC 464, the only one of the seven whose processor has I/O ports. No device is behind
// them: input floats high, and output is left in the page at $FE00, where PEEK can find it.
#pragma once

#include "base/assembler.h"
#include "single/cores/small_z80/cpu.h"
#include "single/template/machine.h"
#include "single/template/renderer.h"

namespace cpc {

constexpr void demo_listing(base::Assembler& a) {
    a.label("count");
    a(0x3A, a.le16(0x4000));   // ld   a,($4000)
    a(0x3C);                   // inc  a
    a(0x32, a.le16(0x4000));   // ld   ($4000),a
    a(0xC3, a.le16("count"));  // jp   count
}
inline constexpr auto kDemo = base::assemble<demo_listing>();

inline constexpr gen2::RomSlot kRomSlots[] = {
    {.name = "lower", .addr = 0x0000, .size = 16384},
    {.name = "upper", .addr = 0xC000, .size = 16384},
};

inline constexpr gen2::Mode kModes[] = {
    {.name = "1 40COL", .text_cols = 40, .text_rows = 25, .frame_w = 320, .frame_h = 200},
    {.name = "0 20COL",
     .text_cols = 20,
     .text_rows = 25,
     .frame_w = 160,
     .frame_h = 200,
     .graphics = true},
    {.name = "2 80COL", .text_cols = 80, .text_rows = 25, .frame_w = 640, .frame_h = 200},
};

inline constexpr std::string_view kExtensions[] = {".dsk", ".cdt", ".sna", ".vdk"};

inline constexpr gen2::Profile kProfile{
    .model = "Amstrad CPC 464",
    .processor = "Zilog Z80",
    .memory = "64K",
    .clock_hz = 4'000'000,
    .rom_slots = kRomSlots,
    .demo = {.code = {0x0000, kDemo}},
    .port_page = 0xFE,
    .modes = kModes,
    .screen_base = 0xC000,
    .background = {0, 0, 160},
    .text = {255, 255, 64},
    .banner = {"CPC 464 - 64K RAM", "MODE 1 40X25, 320X200"},
    .vdk_id = 12,
    .extensions = kExtensions,
    .staging = {.addr = 0x4000},
};

using Machine = gen2::Machine<cpuz80::Cpu, kProfile>;

}  // namespace cpc

namespace cpcdisp = gen2::video;
