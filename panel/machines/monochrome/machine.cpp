/*
 * Keeps a board's ROM contents and power state. The constructor burns the demo program; an image
 * that passes the checks in install_rom replaces it, until use_demo_firmware puts the demo back.
 * The demo flag records which of the two is in place, and switch_on picks its status text by it.
 */
#include "panel/machines/monochrome/machine.h"

#include "base/file.h"
#include "base/text.h"

namespace monochrome {

bool read_all(const std::string& path, Bytes& bytes, std::string& err) {
    constexpr std::size_t kLargestFile = 1 << 20;
    const base::ReadResult result = base::read_file(path, kLargestFile, bytes);
    if (result == base::ReadResult::too_large) return base::fail(err, "file too large");
    return result == base::ReadResult::ok || base::fail(err, "cannot open " + path);
}

Board::Board(const char* disk_tag, std::size_t rom_size, std::size_t ram_size,
             ByteView demo_program)
    : MachineBase(disk_tag), rom(rom_size), ram(ram_size), demo_program_(demo_program) {
    cpu.has_ei_delay = true;
    use_demo_firmware();
}

// The image must fit in the ROM area, as the copy itself does not check. Bytes after a shorter
// image become $FF.
void Board::burn(ByteView image) {
    std::fill(std::ranges::copy(image, rom.begin()).out, rom.end(), kOpenBus);
}

void Board::use_demo_firmware() {
    burn(demo_program_);
    demo = true;
    rom_name = "built-in demo firmware (ours)";
}

bool Board::install_rom(ByteView bytes, const std::string& name, std::size_t limit,
                        const char* size_message, std::string& err) {
    // Both refusals come before the burn, so after a failure the old ROM, its name and the demo
    // flag still stand.
    if (powered) return base::fail(err, panel::kRomWhilePowered);
    if (bytes.empty() || bytes.size() > limit) return base::fail(err, size_message);
    burn(bytes);
    demo = false;
    rom_name = name;
    status = "ROM inserted: " + name;
    return true;
}

void Board::switch_on() {
    powered = true;
    status = demo ? "running demo firmware" : "running user ROM";
}

}  // namespace monochrome
