// The TRS-80's built-in demo program: a banner, the start of the disk's first sector, then an echo
// of the keyboard. It never enables interrupts.
#pragma once

#include "base/types.h"

namespace trs80 {

/// To be placed at address 0.
ByteView demo_program();

}  // namespace trs80
