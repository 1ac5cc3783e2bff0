/*
 * Runs a machine from the values in its profile: its RAM, ROM slots, media and frames. Media and
 * ROMs are accepted only with the power off. power_on then fills memory in layers, the demo first
 * and the media over it, and resets the processor after that. map_pages chooses between RAM and
 * ROM for each page.
 */
#include "single/template/computer.h"

#include <algorithm>

#include "base/bits.h"
#include "base/file.h"
#include "base/text.h"

namespace gen2 {
namespace {

constexpr u32 kFramesPerSecond = 50;

void append_listed(std::string& list, char separator, std::string_view item) {
    if (!list.empty()) list += separator;
    list += item;
}

}  // namespace

Computer::Computer(const Profile& values) : profile(values), rom_(values.rom_slots.size()) {
    map_pages();
    clear_screen();
}

void Computer::map_pages() {
    for (std::size_t page = 0; page < pages_.size(); ++page) pages_[page] = &ram[page * kPageSize];
    // Slots are mapped from last to first, so the first one wins an overlap. A slot without a ROM
    // has size 0 and leaves RAM in view.
    for (std::size_t slot = rom_.size(); slot-- > 0;) {
        for (std::size_t offset = 0; offset < rom_[slot].size(); offset += kPageSize) {
            pages_[(profile.rom_slots[slot].addr + offset) / kPageSize] = &rom_[slot][offset];
        }
    }
}

void Computer::power_on() {
    ram.fill(0);
    clear_screen();
    input.clear();
    key_queue.clear();
    test_pattern = false;
    mode = 0;
    console = no_rom();

    // The demo is copied even with a ROM loaded; where the two share addresses, it lies in the RAM
    // underneath.
    copy_to_ram(profile.demo.code);
    copy_to_ram(profile.demo.reset_vector);
    status = console ? "PD demo firmware (no ROM)" : "user ROM boot";
    if (media.ok && !media.payload.empty()) stage_media();

    // Comes after the copies, so that the reset finds its vector in place.
    reset_cpu();
    powered = true;
    if (console) print_banner();
}

void Computer::copy_to_ram(Segment segment) {
    std::ranges::copy(segment.bytes, ram.begin() + segment.addr);
}

void Computer::stage_media() {
    Segment load{profile.staging.addr, media.payload};
    // Bytes 01 10 at the front give address $1001, and the rest goes there. A file of two bytes or
    // fewer has nothing after the address and goes to addr whole.
    if (profile.staging.program_file && load.bytes.size() > 2) {
        load = {base::load_le<u16>(load.bytes, 0), load.bytes.subspan(2)};
    }
    // A medium that would run past the end of RAM is not copied at all; the machine starts
    // regardless.
    const bool fits = load.addr + load.bytes.size() <= ram.size();
    if (fits) copy_to_ram(load);
    status = base::format("media %s at $%04X (%zu bytes); disk/tape held for OS",
                          fits ? "staged" : "too large to stage", load.addr, load.bytes.size());
}

void Computer::run_frame() {
    if (!powered) return;
    ++frames;
    // At 4 MHz a frame is 80,000 clocks; fast gives it a whole second's worth, 4,000,000.
    run_cpu(fast ? profile.clock_hz : profile.clock_hz / kFramesPerSecond);
    if (console) {
        for (const char key : key_queue) type(key);
    }
    key_queue.clear();
}

bool Computer::insert_media(const std::string& path, std::string& err) {
    if (powered) return base::fail(err, "insert BEFORE boot: power off first");
    rigmedia::Image image = rigmedia::load(path, profile.vdk_id, kLargestMedium);
    if (!image.ok) return base::fail(err, image.error);

    const std::string extension = rigmedia::lower_ext(path);
    if (!image.is_vdk && std::ranges::count(profile.extensions, extension) == 0) {
        std::string known;
        for (const std::string_view name : profile.extensions) append_listed(known, '/', name);
        return base::fail(
            err, "unsupported media extension " + extension + " (use .vdk or " + known + ")");
    }
    // Reached only when the checks have passed, so a refused file leaves the present medium alone.
    accept_media(std::move(image), path);
    return true;
}

bool Computer::load_rom_file(const std::string& slot, const std::string& path, std::string& err) {
    if (powered) return base::fail(err, "power off before loading ROM");
    const auto slots = profile.rom_slots;
    const auto found =
        slot == "rom" ? slots.begin() : std::ranges::find(slots, slot, &RomSlot::name);
    if (found == slots.end()) return base::fail(err, "unknown ROM slot " + slot);

    Bytes bytes;
    if (!base::read_whole_file(path, found->size, bytes, err)) return false;
    if (bytes.size() != found->size) {
        return base::fail(err, base::format("%s ROM must be %u bytes, got %zu", found->name,
                                            found->size, bytes.size()));
    }
    rom_[found - slots.begin()] = std::move(bytes);
    // Until mapped anew, the pages still point to RAM or into the slot's old bytes.
    map_pages();
    status = base::format("%s ROM loaded (user-supplied)", found->name);
    return true;
}

std::string Computer::rom_info() const {
    std::string names;
    for (std::size_t slot = 0; slot < rom_.size(); ++slot) {
        if (rom_loaded(slot)) append_listed(names, '+', profile.rom_slots[slot].name);
    }
    return names.empty() ? "none (PD demo firmware)" : names + " (user-supplied)";
}

}  // namespace gen2
