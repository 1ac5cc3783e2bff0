// The bits of the Z80's F register, which both Z80 cores name alike.
#pragma once

#include "base/types.h"

namespace z80_flags {

inline constexpr u8 kCarry = 0x01;
inline constexpr u8 kSubtract = 0x02;
inline constexpr u8 kParity = 0x04;
inline constexpr u8 kOverflow = kParity;
inline constexpr u8 kHalfCarry = 0x10;
inline constexpr u8 kZero = 0x40;
inline constexpr u8 kSign = 0x80;

}  // namespace z80_flags
