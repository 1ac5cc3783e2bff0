// The IBM PC 5150 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace ibmpc {

// The name is the same as kModel.program in machine.h.
inline constexpr PxProgram kProgram{"deskpiece-ibmpc5150", "0.1.4", PxFamily::panel};

// Colours are 0xRRGGBB. The RAM size in the style label is plain text, so it must be changed by
// hand along with Machine::kRamSize.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE IBM PC 5150-STYLE",
    .style_label = "PC 5150-STYLE - 640K RAM",
    .drive_label = "5.25 FLOPPY",
    .case_top = 0xCEC6B2,
    .case_bottom = 0x9C9480,
    .dots = 0x5A554A,
    .glass_on = 0x000078,
    .ink = 0x34322E,
    .keys = 0xDED8C8,
    .legend = 0x28282C,
    .deck = 0xC4BCA8,
    .deck_low = 0x928A76,
};

}  // namespace ibmpc
