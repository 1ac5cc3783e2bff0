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
    Bytes bytes;            ///< 1 to `limit` of them
};

/// Looks in rom/, then in /usr/share/`program`/rom/. A file that is there but empty or longer than
/// `limit` is passed over like a missing one, and `bad` says, of the first such, its path and what
/// is wrong with it; when there is none, `bad` is left empty.
std::optional<FreeRom> find_free_rom(const std::string& program, const std::string& file,
                                     std::size_t limit, std::string& bad);

}  // namespace panel
