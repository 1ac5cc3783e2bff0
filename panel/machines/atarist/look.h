// The Atari 1040ST program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace atarist {

// This name must match free_firmware.program in kModel, which names the program again.
inline constexpr PxProgram kProgram{"deskpiece-atarist", "0.2.4", PxFamily::panel};

// Initialisers must keep the order of panel::Look's members; glass_on is not set here and takes
// its default.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ATARI 1040ST",
    .style_label = "1040ST-STYLE - 1M RAM",
    .drive_label = "3.5 FLOPPY",
    .case_top = 0xC6C4BE,
    .case_bottom = 0x96948E,
    .dots = 0x575552,
    .ink = 0x34322E,
    .keys = 0xD6D4CC,
    .legend = 0x28282C,
    .deck = 0xBCBAB4,
    .deck_low = 0x8C8A84,
};

}  // namespace atarist
