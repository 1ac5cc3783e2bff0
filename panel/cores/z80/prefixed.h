// The instruction groups behind the CB and ED prefixes. Each is entered with the prefix fetched and
// returns the T-states of the whole instruction.
#pragma once

#include "panel/cores/z80/cpu.h"

namespace z80 {

/// CB: shifts, BIT, RES and SET.
int bit_group(Z80& cpu);

/// DDCB and FDCB: the same on the byte at `index` + d. The DD or FD is not counted.
int indexed_bit_group(Z80& cpu, u16 index);

/// ED: port and 16-bit odds and ends, and the block instructions.
int extended_group(Z80& cpu);

}  // namespace z80
