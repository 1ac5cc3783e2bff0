// The ZX81 with its monitor's settings: what it has beyond the plain panel's widget.
#pragma once

#include "panel/machines/monochrome/desk.h"
#include "panel/machines/zx81/display.h"
#include "panel/machines/zx81/look.h"

namespace zx81 {

struct DeskPieceZX81 {
    static constexpr monochrome::Phosphor kPhosphors[] = {
        {.name = "white", .paper = 0xEEEEE2, .ink = 0x161616},
        {.name = "grey", .paper = 0xC4C4BC, .ink = 0x161616},
    };

    Zx81Machine machine;
    zxdisplay::Mode display_mode = zxdisplay::Mode::live;
    int phosphor = 0;

    void press_sixth_button() { machine.step_ram_size(); }
};

}  // namespace zx81
