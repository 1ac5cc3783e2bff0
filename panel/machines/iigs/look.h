// The Apple IIGS program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace iigs {

// Goes to panel::run together with kLook.
inline constexpr PxProgram kProgram{"deskpiece-apple-iigs", "0.1.3", PxFamily::panel};

// The initialisers must stay in the order in which Look declares its fields. glass_on is left out,
// so it keeps its default.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE APPLE IIGS",
    .style_label = "IIGS-STYLE - 65C816",
    .drive_label = "800K FLOPPY",
    .case_top = 0xD6D2C6,
    .case_bottom = 0xA8A294,
    .dots = 0x615D55,
    .ink = 0x34322E,
    .keys = 0xE2DED2,
    .legend = 0x28282C,
    .deck = 0xCEC8BA,
    .deck_low = 0x9E988A,
};

}  // namespace iigs
