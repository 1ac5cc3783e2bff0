// The Color Graphics Adapter: 40- and 80-column text, 320x200 in the cyan and magenta palette, and
// 640x200. Text is set in the panel's 5x7 font. The CRTC only stores its registers, so there is no
// cursor, blinking or start address.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/frame.h"

namespace ibmpc {

/// 4.77 MHz at sixty frames a second.
inline constexpr int kFrameCycles = 79545;

struct Cga {
    static constexpr u8 kStartMode = 0x29;  // 80-column text

    std::array<u8, 0x4000> cga_ram{};
    std::array<u8, 18> crtc_regs{};
    u8 crtc_index = 0;         ///< port $3D4
    u8 cga_mode = kStartMode;  ///< port $3D8
    u8 cga_color = 0;          ///< port $3D9

    void reset();
    /// Writes cells from the top left corner.
    void print(std::string_view text, u8 attribute);

    // Port $3D5.
    u8 read_crtc() const { return crtc_index < crtc_regs.size() ? crtc_regs[crtc_index] : 0xFF; }
    void write_crtc(u8 value) {
        if (crtc_index < crtc_regs.size()) crtc_regs[crtc_index] = value;
    }
    /// Port $3DA: where the beam is after so many processor cycles.
    static u8 status(u64 cycles);

    ScreenFrame picture() const;
    /// The 25 rows; nothing in a graphics mode.
    std::string text() const;

private:
    int columns() const;
    const u8* scan_line(int y) const;
    ScreenFrame text_picture() const;
    ScreenFrame four_color_picture() const;
    ScreenFrame two_color_picture() const;
};

}  // namespace ibmpc
