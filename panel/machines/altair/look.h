// The Altair 8800 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace altair {

inline constexpr PxProgram kProgram{"deskpiece-altair8800", "0.1.4", PxFamily::panel};

// The key rows replace Look's default keyboard with the names of front-panel switches, and the
// glass has its own colour. Members not named here, such as the button colours and the sixth
// label, keep their defaults.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ALTAIR 8800-STYLE",
    .style_label = "8800-STYLE - FRONT PANEL",
    .drive_label = "8-INCH DISK",
    .case_top = 0x344258,
    .case_bottom = 0x1C2636,
    .dots = 0x10161F,
    .glass_on = 0x0A145A,
    .ink = 0xD6D8DE,
    .keys = 0xB43C32,
    .legend = 0xEBEEF2,
    .deck = 0x2C384C,
    .deck_low = 0x18202E,
    .rows = {"EXAMINE DEPOSIT", "RUN STOP STEP", "RESET CLR SINGLE", "PROTECT UNPROTECT"},
};

}  // namespace altair
