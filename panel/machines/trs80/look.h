// The TRS-80 program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace trs80 {

// The name and version shown for this program, apart from the look so that each can be passed on
// its own.
inline constexpr PxProgram kProgram{"deskpiece-trs80", "0.2.3", PxFamily::panel};

// `glass_on_low` equals the green phosphor's paper in desk.h. `sixth_label` names the button for
// `press_sixth_button`, which switches the model.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE TRS-80",
    .style_label = "TRS-80-STYLE  MODEL I/III",
    .drive_label = "DISK DRIVE 0",
    .case_top = 0xE2D8C2,
    .case_bottom = 0xB0A48C,
    .dots = 0x665F51,
    .glass_on = 0x0E2A18,
    .ink = 0x4A4438,
    .keys = 0xEAE2CC,
    .legend = 0x3E382E,
    .deck = 0xD8CEB8,
    .deck_low = 0xA89C84,
    .glass_on_low = 0x06180D,
    .raised_keys = true,
    .button = 0xD6CCB4,
    .button_ink = 0x302C26,
    .disk_style = panel::DiskStyle::sleeve,
    .sixth_label = "MODEL",
};

}  // namespace trs80
