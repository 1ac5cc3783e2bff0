#include "panel/contract/rom_file.h"

#include "base/file.h"
#include "base/text.h"

namespace panel {

bool read_rom(const std::string& path, std::size_t limit, Bytes& bytes, std::string& err) {
    return base::read_file(path, limit, bytes) != base::ReadResult::unreadable ||
           base::fail(err, "cannot open " + path);
}

std::optional<FreeRom> find_free_rom(const std::string& program, const std::string& file,
                                     std::size_t limit, std::string& bad) {
    bad.clear();
    for (const std::string& directory : {std::string("rom/"), "/usr/share/" + program + "/rom/"}) {
        FreeRom rom{directory, {}};
        const std::string path = directory + file;
        const base::ReadResult result = base::read_file(path, limit, rom.bytes);
        if (result == base::ReadResult::unreadable) continue;
        if (result == base::ReadResult::ok && !rom.bytes.empty()) return rom;
        if (bad.empty()) {
            bad = rom.bytes.empty() ? path + " is empty" : base::too_large(path, limit);
        }
    }
    return std::nullopt;
}

}  // namespace panel
