// The ZX81 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace zx81 {

inline constexpr PxProgram kProgram{"deskpiece-zx81", "0.2.4", PxFamily::panel};

// glass_on is the same colour as the paper of the "white" phosphor, the first in the desk's list.
// The initializers must follow the order of panel::Look's own fields.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ZX81",
    .style_label = "ZX81-STYLE  -  16K RAM",
    .drive_label = "CASSETTE / DISK",
    .case_top = 0x42444E,
    .case_bottom = 0x1E1F25,
    .dots = 0x111115,
    .glass_on = 0xEEEEE2,
    .ink = 0xD6D8DE,
    .keys = 0x40424C,
    .legend = 0xEBEEF2,
    .deck = 0x2E3038,
    .deck_low = 0x16171C,
    .glass_on_low = 0xD6D6C6,
};

}  // namespace zx81
