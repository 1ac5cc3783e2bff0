// The TRS-80 with its monitor's settings: what it has beyond the plain panel's widget.
#pragma once

#include "panel/machines/monochrome/desk.h"
#include "panel/machines/trs80/display.h"
#include "panel/machines/trs80/look.h"

namespace trs80 {

struct DeskPieceTRS80 {
    static constexpr monochrome::Phosphor kPhosphors[] = {
        {.name = "white", .paper = 0x121214, .ink = 0xF2F2EB},
        {.name = "green", .paper = 0x06180D, .ink = 0x8CFFAA},
    };

    Trs80Machine machine;
    trsdisplay::Mode display_mode = trsdisplay::Mode::live;
    int phosphor = 0;

    void press_sixth_button() { machine.switch_model(); }
};

}  // namespace trs80
