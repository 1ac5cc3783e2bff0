// The VIC-II as the processor sees it: registers, a raster counter and the raster interrupt. It
// steals no cycles and draws nothing; video.h makes a picture from these registers afterwards.
#pragma once

#include <array>

#include "base/types.h"

namespace c64 {

struct Vic {
    enum Register {
        sprite_x = 0x00,  ///< X and Y alternate for the eight sprites
        sprite_y = 0x01,
        sprite_x_high = 0x10,
        control_1 = 0x11,
        raster = 0x12,
        sprite_enable = 0x15,
        control_2 = 0x16,
        sprite_tall = 0x17,
        memory_pointers = 0x18,
        irq_flags = 0x19,
        irq_mask = 0x1A,
        sprite_multicolor = 0x1C,
        sprite_wide = 0x1D,
        border_color = 0x20,
        background_0,
        background_1,
        background_2,
        background_3,
        sprite_shared_0,
        sprite_shared_1,
        sprite_color,
        register_count = 0x2F,
    };

    // control_1
    static constexpr u8 kRows25 = 0x08, kDisplayOn = 0x10, kBitmap = 0x20, kExtendedColor = 0x40;
    static constexpr u8 kRasterHigh = 0x80;
    // control_2
    static constexpr u8 kColumns40 = 0x08, kMulticolor = 0x10;

    std::array<u8, register_count> regs{};  ///< as last written, apart from `irq_flags`
    u8 border = 14;
    std::array<u8, 4> background = {6, 0, 0, 0};
    int last_raster = -1;

    /// A PAL frame is 312 lines of 63 cycles.
    static int raster_line(u64 cycles) { return static_cast<int>(cycles / 63 % 312); }

    u8 read(int reg, int line) const;
    void write(int reg, u8 value);

    /// For the built-in pictures: 40 by 25 cells at $0400, on blue in a light blue border.
    void show_text_screen();

    /// Compares the line that the beam has reached, and not those that it passed on the way. True
    /// when that asks for an interrupt.
    bool reach_line(int line);
};

}  // namespace c64
