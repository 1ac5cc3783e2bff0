// From an opcode word to the function that executes it.
#pragma once

#include "panel/cores/m68000/cpu.h"

namespace m68000 {

/// The fields that most instructions share: .... rrr. ..mm mrrr
struct Opcode {
    u32 word;

    int upper_reg() const { return base::bits(word, 9, 3); }
    int mode() const { return base::bits(word, 3, 3); }
    int reg() const { return base::bits(word, 0, 3); }
    /// A count from 1 to 8 in place of the upper register.
    int quick() const { return upper_reg() ? upper_reg() : 8; }
    int condition() const { return base::bits(word, 8, 4); }
};

/// Called with PC past the opcode. Returns the cost.
using Instruction = int (*)(Cpu68000& cpu, Opcode op);

extern const std::array<Instruction, 0x10000> kInstructions;

}  // namespace m68000
