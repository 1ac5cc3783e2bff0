// The Archimedes A3000 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace archimedes {

inline constexpr PxProgram kProgram{"deskpiece-archimedes-a3000", "0.1.3", PxFamily::panel};

// Only the case, key and deck colours and the texts are given. The glass, key rows, buttons and
// disk style come from Look's defaults, so changing those changes this program too.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ARCHIMEDES A3000",
    .style_label = "A3000-STYLE - ARM2 8MHZ",
    .drive_label = "800K FLOPPY",
    .case_top = 0xD2CEC2,
    .case_bottom = 0xA49E90,
    .dots = 0x5F5B53,
    .ink = 0x34322E,
    .keys = 0xE0DCD0,
    .legend = 0x28282C,
    .deck = 0xCAC4B6,
    .deck_low = 0x9A9486,
};

}  // namespace archimedes
