#include "panel/contract/rom_file.h"

#include "base/file.h"
#include "base/text.h"

namespace panel {

bool read_rom(const std::string& path, std::size_t limit, Bytes& bytes, std::string& err) {
    return base::read_file(path, limit, bytes) != base::ReadResult::unreadable ||
           base::fail(err, "cannot open " + path);
}

std::optional<FreeRom> find_free_rom(const std::string& program, const std::string& file,
                                     std::size_t limit) {
    for (const std::string& directory : {std::string("rom/"), "/usr/share/" + program + "/rom/"}) {
        FreeRom rom{directory, {}};
        if (std::string err; read_rom(directory + file, limit, rom.bytes, err)) return rom;
    }
    return std::nullopt;
}

}  // namespace panel
