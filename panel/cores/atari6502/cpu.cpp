/*
 * Resets the shared core, then clears registers, jam and counters.
 */
#include "panel/cores/atari6502/cpu.h"

namespace atari6502 {

void Cpu6502::reset() {
    Core::reset();
    a = x = y = 0;
    jammed = false;
    cycles = instructions = 0;
}

}  // namespace atari6502
