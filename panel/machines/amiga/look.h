// The Amiga 500 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace amiga {

inline constexpr PxProgram kProgram{"deskpiece-amiga-500", "0.1.3", PxFamily::panel};

// The glass colours and key rows are left out, so the program shows Look's blue glass and its
// default keyboard. The cassette disk style and the flat keys are defaults too.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE AMIGA 500",
    .style_label = "A500-STYLE - 512K CHIP",
    .drive_label = "880K FLOPPY",
    .case_top = 0xD8D4C8,
    .case_bottom = 0xAAA496,
    .dots = 0x625F57,
    .ink = 0x34322E,
    .keys = 0xE4E0D4,
    .legend = 0x28282C,
    .deck = 0xD0CABC,
    .deck_low = 0xA09A8C,
};

}  // namespace amiga
