// The Sinclair QL program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace ql {

inline constexpr PxProgram kProgram{"deskpiece-sinclair-ql", "0.2.4", PxFamily::panel};

// Passed to panel::run together with kProgram. The model in machine.h has its own name and texts,
// so new wording here does not reach the console's banner.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE SINCLAIR QL",
    .style_label = "QL-STYLE - 128K RAM",
    .drive_label = "MICRODRIVE",
    .case_top = 0x24242A,
    .case_bottom = 0x101014,
    .dots = 0x09090B,
    .ink = 0xD6D8DE,
    .keys = 0x3A3A42,
    .legend = 0xEBEEF2,
    .deck = 0x1E1E24,
    .deck_low = 0x0E0E12,
};

}  // namespace ql
