// The Osborne 1 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace osborne {

inline constexpr PxProgram kProgram{"deskpiece-osborne-1", "0.1.3", PxFamily::panel};

// Plain constants that main passes to panel::run with kProgram. The machine does not read them:
// the console's background, for one, is set in kModel.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE OSBORNE 1",
    .style_label = "OSBORNE-STYLE - CP/M",
    .drive_label = "5.25 FLOPPY",
    .case_top = 0xC4BCA8,
    .case_bottom = 0x8C8470,
    .dots = 0x514C40,
    .ink = 0xD6D8DE,
    .keys = 0x34302C,
    .legend = 0xEBEEF2,
    .deck = 0xBAB29E,
    .deck_low = 0x807864,
};

}  // namespace osborne
