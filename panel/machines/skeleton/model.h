// All that tells one skeleton machine from another, apart from its processor.
#pragma once

#include <array>

#include "panel/machines/skeleton/video.h"

namespace skeleton {

/// An address beyond every bus here.
inline constexpr u32 kUnmapped = 0x8000'0000;

struct AddressRange {
    u32 first = kUnmapped;
    u32 last = kUnmapped;

    constexpr bool contains(u32 address) const { return address >= first && address <= last; }
};

/// Where the fields overlap, the earlier one answers a read.
struct MemoryMap {
    u32 address_mask;
    u32 rom = kUnmapped;
    /// The ROM also shows at 0 after a reset, until the first write into that range.
    bool boot_overlay = false;
    u32 ram = 0;
    /// 32K for a picture that lies outside RAM.
    u32 video_ram = kUnmapped;
    /// Where the devices would be, reads give $00. Anywhere else the empty bus gives $FF.
    AddressRange devices = {};
};

/// Free firmware that the user may have installed.
struct FreeFirmware {
    const char* program = nullptr;  ///< the name of its directory in /usr/share
    const char* file = nullptr;
    const char* name = nullptr;
};

struct Model {
    const char* name;
    const char* disk_tag;
    int rom_limit_kb;
    std::array<int, 2> ram_sizes_kb;  ///< the first is fitted at the start
    MemoryMap map;
    VideoMode video = {};
    FreeFirmware free_firmware = {};
    /// A ROM can take the typed characters through a port.
    bool key_port = false;

    int console_cols;
    int console_rows;
    u32 console_bg;
    const char* headline;
    std::array<const char*, 3> notes;

    constexpr std::size_t rom_limit() const { return rom_limit_kb * 1024; }
};

}  // namespace skeleton
