// The ZX Spectrum 48K program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace spectrum {

// The name and version that `main` hands to `panel::run`, beside the look below.
inline constexpr PxProgram kProgram{"deskpiece-spectrum48k", "0.1.4", PxFamily::panel};

// Colours are 0xRRGGBB. The strings in `rows` are the key legends from the top row down: ten, ten,
// nine and seven keys.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE ZX SPECTRUM 48K",
    .style_label = "SPECTRUM-STYLE - 48K RAM",
    .drive_label = "CASSETTE / DISK",
    .case_top = 0x26262C,
    .case_bottom = 0x101014,
    .dots = 0x09090B,
    .glass_on = 0x101078,
    .ink = 0xD6D8DE,
    .keys = 0x34343C,
    .legend = 0xEBEEF2,
    .deck = 0x1E1E24,
    .deck_low = 0x0E0E12,
    .rows = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"},
};

}  // namespace spectrum
