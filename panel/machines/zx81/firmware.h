// The ZX81's built-in demo program: a banner, the start of the disk's first sector, then an echo of
// the keyboard. It keeps no display file, only plain ASCII.
#pragma once

#include "base/types.h"

namespace zx81 {

/// Where its 24 rows of 32 characters are.
inline constexpr u16 kDemoScreen = 0x4800;

/// To be placed at address 0.
ByteView demo_program();

}  // namespace zx81
