// Everything in which one second-generation machine differs from another, its processor apart.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/color.h"

namespace gen2 {

// No mode is larger than this.
inline constexpr int kMaxCols = 80, kMaxRows = 32, kMaxFrameWidth = 640;

struct Mode {
    const char* name;
    int text_cols, text_rows;
    int frame_w, frame_h;
    bool graphics = false;  ///< the text lies over a dimmed test pattern
};

/// ROM slots begin and end at multiples of this.
inline constexpr u32 kPageSize = 0x800;

struct RomSlot {
    const char* name;
    u16 addr;
    u32 size;  ///< exactly
};

/// Bytes and the address at which they belong.
struct Segment {
    u16 addr;
    ByteView bytes;
};

/// What keeps the processor busy when there is no ROM.
struct Firmware {
    Segment code;
    Segment reset_vector = {};
};

/// Where a medium goes at power-on.
struct Staging {
    u16 addr;
    /// A medium of more than two bytes begins with its own load address, which is used instead.
    bool program_file = false;
};

struct Profile {
    // As INFO and the window's title name them.
    const char* model;
    const char* processor;
    const char* memory;

    u32 clock_hz;
    std::span<const RomSlot> rom_slots;  ///< of two at one address, the earlier is seen
    Firmware demo;
    u8 port_page = 0;  ///< the page of RAM in which output lands, if the processor has ports

    std::span<const Mode> modes;
    u16 screen_base;
    Srgb background, text;
    std::array<const char*, 2> banner;

    u32 vdk_id;
    std::span<const std::string_view> extensions;
    Staging staging;
};

}  // namespace gen2
