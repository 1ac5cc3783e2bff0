// The Sharp X68000 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace x68000 {

inline constexpr PxProgram kProgram{"deskpiece-x68000", "0.1.3", PxFamily::panel};

// The fields named here must keep the order in which panel::Look declares them. Those left out,
// glass_on and glass_on_low among them, take that struct's defaults.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE SHARP X68000",
    .style_label = "X68000-STYLE - 10MHZ",
    .drive_label = "5.25 FLOPPY X2",
    .case_top = 0x34363E,
    .case_bottom = 0x181920,
    .dots = 0x0D0E12,
    .ink = 0xD6D8DE,
    .keys = 0x464852,
    .legend = 0xEBEEF2,
    .deck = 0x2C2E36,
    .deck_low = 0x14151B,
};

}  // namespace x68000
