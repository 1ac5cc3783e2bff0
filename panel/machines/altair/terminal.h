// The glass teletype on the Altair's serial port. It knows carriage return, line feed and
// backspace; any other byte takes a cell.
#pragma once

#include "base/frame.h"
#include "panel/contract/text_grid.h"

namespace altair {

struct Terminal : panel::TextGrid {
    static constexpr u32 console_bg = 0x0A1440;
    static constexpr u32 console_fg = 0xBFE8FF;

    Terminal() : TextGrid(80, 24) {}

    void term_putc(char c);
    /// Paints the top 480x192 pixels of `frame`.
    void draw(ScreenFrame& frame) const;
};

}  // namespace altair
