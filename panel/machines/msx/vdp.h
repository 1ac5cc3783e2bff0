// The TMS9918 video processor and its 16K: Text, Graphics I and II, and sprites.
//
// Multicolor is drawn as Graphics II. Sprites are not magnified, do not collide and are not limited
// to four on a line, and a later one covers an earlier one. The data port does not read ahead.
#pragma once

#include <array>
#include <string>

#include "base/frame.h"

namespace msx {

struct Vdp {
    static constexpr int kVramSize = 0x4000;
    static constexpr u8 kFrameFlag = 0x80;

    std::array<u8, kVramSize> vram{};
    std::array<u8, 8> vdp_regs{};
    u8 vdp_status = 0x9F;
    u8 vdp_latch = 0;  ///< the first byte of a control pair
    bool vdp_latched = false;
    u16 vdp_addr = 0;

    /// The byte behind the data port, $98. The address then moves on.
    u8& next_data();
    // Port $99.
    u8 read_status();
    void write_control(u8 value);

    void end_frame() { vdp_status |= kFrameFlag; }

    int backdrop() const { return vdp_regs[7] & 15; }
    ScreenFrame picture() const;
    /// The 24 rows of Text mode; nothing in another.
    std::string text() const;

private:
    u8 at(int address) const { return vram[address % kVramSize]; }
    u8 name(int cell) const;
    int pattern_table() const;
    u32 color(int index) const;

    void draw_text(ScreenFrame& frame) const;
    void draw_tiles(ScreenFrame& frame, bool graphics_2) const;
    void draw_sprites(ScreenFrame& frame) const;
    void draw_sprite(ScreenFrame& frame, int left, int top, int pattern, u32 ink) const;
};

}  // namespace msx
