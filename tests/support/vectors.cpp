/*
 * Parses text files with one test case to a line and fields split by '|': group, registers before,
 * memory before, registers after, memory after, extras. The middle fields hold "name=value" pairs
 * in hexadecimal, split by spaces, and the overloads of into() choose the map that receives them.
 */
#include "tests/support/vectors.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"

namespace test {
namespace {

u32 hex(const std::string& text) { return static_cast<u32>(std::stoul(text, nullptr, 16)); }

/// Hands each "name=value" of the line's next field to `take`.
template <class Take>
void read_field(std::istream& line, Take take) {
    std::string field;
    std::getline(line, field, '|');
    std::istringstream pairs(field);
    for (std::string pair; pairs >> pair;) {
        const std::size_t equals = pair.find('=');
        take(pair.substr(0, equals), hex(pair.substr(equals + 1)));
    }
}

auto into(std::map<std::string, u32>& values) {
    return [&values](const std::string& name, u32 value) { values[name] = value; };
}

// A memory pair has a hexadecimal address for its name: "4000=ff" stores 0xFF at 0x4000.
auto into(std::map<u32, u8>& memory) {
    return [&memory](const std::string& address, u32 value) { memory[hex(address)] = value; };
}

}  // namespace

std::vector<Vector> read_vectors(const std::string& name) {
    const char* folder = std::getenv("CURIO_VECTORS");
    // If the file cannot be opened, the first getline fails and the result is empty.
    std::ifstream file((folder ? folder : source_dir() + "/../shared/vectors") + "/" + name);

    std::vector<Vector> vectors;
    for (std::string text; std::getline(file, text);) {
        std::istringstream line(text);
        Vector& vector = vectors.emplace_back();
        vector.line = static_cast<int>(vectors.size());
        std::getline(line, vector.group, '|');
        read_field(line, into(vector.registers_before));
        read_field(line, into(vector.memory_before));
        // The fields after the instruction need to name only what changed: "a=1 b=2" followed by
        // "b=3" gives a=1 b=3.
        vector.registers_after = vector.registers_before;
        vector.memory_after = vector.memory_before;
        read_field(line, into(vector.registers_after));
        read_field(line, into(vector.memory_after));
        read_field(line, into(vector.extras));
    }
    return vectors;
}

}  // namespace test
