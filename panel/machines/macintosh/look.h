// The Macintosh 128K program's name, texts and colours.
#pragma once

#include "panel/look.h"
#include "toolkit/program.h"

namespace macintosh {

// Goes to panel::run together with kLook.
inline constexpr PxProgram kProgram{"deskpiece-macintosh-128k", "0.1.3", PxFamily::panel};

// These are the same colour values as in the Apple IIGS look, but held as a separate copy, so a
// change here does not reach that one.
inline constexpr panel::Look kLook{
    .title = "DESKPIECE MACINTOSH 128K",
    .style_label = "128K-STYLE - 512X342 MONO",
    .drive_label = "400K FLOPPY",
    .case_top = 0xD6D2C6,
    .case_bottom = 0xA8A294,
    .dots = 0x615D55,
    .ink = 0x34322E,
    .keys = 0xE2DED2,
    .legend = 0x28282C,
    .deck = 0xCEC8BA,
    .deck_low = 0x9E988A,
};

}  // namespace macintosh
