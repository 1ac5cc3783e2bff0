// The MSX1 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace msx {

// Goes to panel::run_variant or panel::run as the program's record, next to kLook.
inline constexpr PxProgram kProgram{"deskpiece-msx1", "0.1.4", PxFamily::panel};

// Unlike the Apple IIGS and Macintosh looks, this one sets glass_on. The initialisers must keep
// the order of Look's fields.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE MSX1",
    .style_label = "MSX-STYLE - 64K RAM",
    .drive_label = "CARTRIDGE / DISK",
    .case_top = 0x464854,
    .case_bottom = 0x22242E,
    .dots = 0x13141A,
    .glass_on = 0x14188C,
    .ink = 0xD6D8DE,
    .keys = 0xD2D0C6,
    .legend = 0x28282C,
    .deck = 0x3A3C48,
    .deck_low = 0x1E202A,
};

}  // namespace msx
