// Finding and reading firmware files.
#pragma once

#include <optional>
#include <string>

#include "base/types.h"

namespace panel {

/// False, with "cannot open ...", for what cannot be read. Of a file longer than `limit` just one
/// byte too many is read, which the machine then refuses in its own words.
bool read_rom(const std::string& path, std::size_t limit, Bytes& bytes, std::string& err);

struct FreeRom {
    std::string directory;  ///< with its closing slash
    Bytes bytes;            ///< as `read_rom` gives them
};

/// Looks in rom/, then in /usr/share/`program`/rom/.
std::optional<FreeRom> find_free_rom(const std::string& program, const std::string& file,
                                     std::size_t limit);

}  // namespace panel
