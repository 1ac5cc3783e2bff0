// Where a Z80 waits while a demo pattern is on the screen.
#pragma once

#include "base/assembler.h"

namespace device {

constexpr void idle_loop(base::Assembler& a) {
    a.label("wait");
    a(0x76);                  // halt
    a(0x18, a.rel8("wait"));  // jr   wait
}

inline constexpr auto kIdleLoop = base::assemble<idle_loop>();
inline constexpr u16 kIdleLoopAddress = 0x8000;

}  // namespace device
