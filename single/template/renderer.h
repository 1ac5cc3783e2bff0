// The second generation's picture: the console's cells in the 5x7 font, on a plain background or
// over a test pattern. It stands in for every video chip, and never looks at RAM.
#pragma once

#include "base/frame.h"
#include "single/template/computer.h"

namespace gen2::video {

using Frame = ScreenFrame;

/// The cursor shows while `blink` is true.
Frame render(const Computer& machine, bool blink);

}  // namespace gen2::video
