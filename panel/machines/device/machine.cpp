/*
 * Fills the ROM sockets and keeps the name and status that go with them. A machine first hands
 * over its areas through fit_rom_areas, whose sizes then limit the images. Files and the bundled
 * ROM both end in insert_rom_bytes, and when no bundled ROM is found the demo takes its place.
 */
#include "panel/machines/device/machine.h"

#include <algorithm>

#include "base/text.h"
#include "panel/contract/rom_file.h"

namespace device {
namespace {

void erase(std::span<u8> area) { std::ranges::fill(area, kOpenBus); }

// The image must fit the area. With at_end, 8K in a 16K area starts at offset 8192 and the lower
// half stays 0xFF.
void burn(std::span<u8> area, ByteView image, bool at_end = false) {
    erase(area);
    std::ranges::copy(image, at_end ? area.last(image.size()).begin() : area.begin());
}

}  // namespace

// Only a reference to the model is kept, so it must outlive the board.
Board::Board(const Model& model)
    : MachineBase(model.disk_tag), ram_kb(model.ram_kb), model_(model) {
    demo = false;
    rom_name = "none";
}

void Board::fit_rom_areas(std::span<u8> rom, std::span<u8> basic) {
    rom_area_ = rom;
    basic_area_ = basic;
    erase(rom);
    erase(basic);
}

void Board::use_demo_firmware() {
    demo = true;
    rom_name = model_.demo.name;
    erase(rom_area_);
}

bool Board::use_bundled_rom(std::string& err) {
    const FreeFirmware& firmware = model_.free_firmware;
    std::string bad;
    const auto found = panel::find_free_rom(model_.program, firmware.file, rom_area_.size(), bad);
    if (!found) {
        use_demo_firmware();
        // The result is false even though the demo is now in place, so that err can tell why.
        return base::fail(err,
                          bad.empty() ? firmware.not_found : bad + "; using " + model_.demo.status);
    }
    if (!insert_rom_bytes(found->bytes, firmware.name, err)) return false;
    if (firmware.basic_file) load_basic(found->directory + firmware.basic_file);
    return true;
}

void Board::load_basic(const std::string& path) {
    Bytes image;
    std::string ignored;
    const bool readable = panel::read_rom(path, basic_area_.size(), image, ignored);
    // BASIC is optional: if its image fails to load, the area stays as it was and no error is
    // reported.
    if (readable && image.size() <= basic_area_.size()) burn(basic_area_, image);
}

bool Board::insert_rom_file(const std::string& path, std::string& err) {
    Bytes image;
    return panel::read_rom(path, rom_area_.size(), image, err) &&
           insert_rom_bytes(image, path, err);
}

bool Board::insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err) {
    // All checks come before the burn, so a refused image leaves the old ROM, its name and the
    // demo flag alone.
    if (powered) return base::fail(err, panel::kRomWhilePowered);
    if (bytes.empty() || bytes.size() > rom_area_.size()) {
        return base::fail(err, model_.rom_size_message);
    }
    burn(rom_area_, bytes, model_.rom_at_end);
    demo = false;
    rom_name = name;
    status = "ROM inserted: " + name;
    return true;
}

void Board::cycle_ram() {
    change_ram(ram_kb, ram_kb == model_.ram_kb ? model_.other_ram_kb : model_.ram_kb);
}

void Board::switch_on() {
    powered = true;
    status = demo ? model_.demo.status : "running " + rom_name;
}

}  // namespace device
