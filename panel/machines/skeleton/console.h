// The demo firmware's text console. It runs on the host: no emulated processor ever sees it.
#pragma once

#include "base/frame.h"
#include "panel/contract/text_grid.h"

namespace skeleton {

struct Console : panel::TextGrid {
    static constexpr char kDelete = 127;

    /// Whether it prints `c`, or edits with it; it has no use for any other byte.
    static constexpr bool takes(char c) {
        return (c >= ' ' && c <= '~') || c == '\r' || c == '\n' || c == '\b' || c == kDelete;
    }

    u32 console_bg;
    u32 console_fg = 0xE8F0FF;

    Console(int cols, int rows, u32 background) : TextGrid(cols, rows), console_bg(background) {}

    /// Prints a typed character at the cursor.
    void echo(char c);
    /// Eight pixels to a cell, each way.
    ScreenFrame picture() const;
};

}  // namespace skeleton
