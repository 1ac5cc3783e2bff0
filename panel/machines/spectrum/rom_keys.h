// How the Spectrum's BASIC ROM takes its keys, as OpenSE does it, so that the machine can tell
// when the next key may go down. The interrupt scans the half-rows, keeps each key it finds in one
// of two sets of KSTATE until five scans have found it up, and leaves a new key in LAST_K with a
// bit of FLAGS set; whatever waits for a key takes it from there and clears the bit.
//
// A key that the interrupt leaves while nothing waits is lost: LAST_K keeps only the last, the
// editor throws it away when it opens the keyboard's channel again after a line has run, and so
// does the report at the end of a line. A key that comes back while its set still counts is taken
// as held, not new.
#pragma once

#include "base/bits.h"

namespace spectrum {

/// Whether the ROM in `memory` (the whole address space) would take a key that goes down now,
/// with every key up, the processor having been at `interrupted_at` at the last interrupt. A ROM
/// without an editor of this kind is taken to read keys as they come.
bool takes_next_key(ByteView memory, u16 interrupted_at);

}  // namespace spectrum
