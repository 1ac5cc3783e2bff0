// The Atari 800XL program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace atari800xl {

// kModel.program repeats this name, and the search for the free ROM goes by that copy.
inline constexpr PxProgram kProgram{"deskpiece-atari800xl", "0.1.4", PxFamily::panel};

// The RAM size is fixed text that repeats kModel.ram_kb, so change the two together.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ATARI 800XL-STYLE",
    .style_label = "800XL-STYLE - 64K RAM",
    .drive_label = "DISK DRIVE",
    .case_top = 0xC4BCA8,
    .case_bottom = 0x8C8470,
    .dots = 0x514C40,
    .glass_on = 0x182896,
    .ink = 0x34322E,
    .keys = 0x34302C,
    .legend = 0xEBEEF2,
    .deck = 0xBAB29E,
    .deck_low = 0x807864,
};

}  // namespace atari800xl
