// Single-instruction test vectors, recorded outside this project. They are read from
// ../shared/vectors/ beside the checkout, or from the folder that CURIO_VECTORS names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/types.h"

namespace test {

/// A processor's state before and after one instruction.
struct Vector {
    std::string group;  ///< the opcode or instruction
    int line = 0;
    std::map<std::string, u32> registers_before, registers_after;  ///< both complete
    std::map<u32, u8> memory_before, memory_after;                 ///< likewise
    std::map<std::string, u32> extras;
};

/// Every case of a file such as "z80.txt"; none where the folder is absent.
std::vector<Vector> read_vectors(const std::string& name);

}  // namespace test
