/*
 * Runs one emulated machine in either of two ways: an inserted ROM on the processor, or the
 * built-in demo that echoes keys on a host console. The demo flag and the ROM bytes decide which,
 * and are looked at afresh each frame. A ROM goes in while the power is off, power_on() resets the
 * machine, and run_frame() then advances it by one frame. Typed characters pass through key_queue,
 * which the console empties here, while a ROM takes them through a port if its machine has one.
 */
#include "panel/machines/skeleton/machine.h"

#include <numeric>

#include "base/text.h"
#include "panel/contract/rom_file.h"

namespace skeleton {

constexpr int kStepsPerFrame = 25'000;
constexpr std::size_t kVideoRamSize = 32 * 1024;
constexpr std::size_t kLongestRomName = 319;
constexpr std::size_t kLongestStatusLine = 382;  // and its newline

// Members are initialised in the order of their declaration: ram_kb has to precede ram, and model_
// comes last, so the others read the parameter instead. Without a video RAM address that store
// stays empty, and no address falls inside it.
Machine::Machine(const Model& model)
    : MachineBase(model.disk_tag),
      ram_kb(model.ram_sizes_kb[0]),
      ram(ram_kb * 1024),
      video_ram(model.map.video_ram == kUnmapped ? 0 : kVideoRamSize),
      console{model.console_cols, model.console_rows, model.console_bg},
      model_(model) {}

void Machine::use_demo_firmware() {
    demo = true;
    if (rom.empty()) rom_name = "built-in demo firmware (ours)";
}

// False means that no ROM went in, with the reason in `err`. When none is found the demo takes
// over, but when insert_rom_bytes refuses one, the current firmware stays.
bool Machine::use_bundled_rom(std::string& err) {
    const auto [program, file, name] = model_.free_firmware;
    std::string bad;
    if (!file) {
        err = base::format(
            "no free ROM bundled for %s (licence-checked, link-list only); demo firmware",
            model_.name);
    } else if (const auto found = panel::find_free_rom(program, file, model_.rom_limit(), bad)) {
        return insert_rom_bytes(found->bytes, name, err);
    } else {
        err = (bad.empty() ? "bundled free ROM not found" : bad) + "; demo firmware";
    }
    use_demo_firmware();
    return false;
}

bool Machine::insert_rom_file(const std::string& path, std::string& err) {
    Bytes bytes;
    return panel::read_rom(path, model_.rom_limit(), bytes, err) &&
           insert_rom_bytes(bytes, path, err);
}

bool Machine::insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err) {
    // Both checks come before any change, so a refused ROM leaves the old one, its name and the
    // status line as they were.
    if (powered) return base::fail(err, panel::kRomWhilePowered);
    if (bytes.empty() || bytes.size() > model_.rom_limit()) {
        return base::fail(
            err, base::format("%s ROM must be 1..%dK bytes", model_.name, model_.rom_limit_kb));
    }
    rom.assign(bytes.begin(), bytes.end());
    demo = false;
    // The u32 start value makes this a 32-bit sum of the bytes: 01, 02 and FF give 00000102.
    const u32 checksum = std::accumulate(rom.begin(), rom.end(), u32{0});
    rom_name = base::format("%s (%zu bytes, checksum %08x, executed by CPU core, IO subset)",
                            name.c_str(), rom.size(), checksum)
                   .substr(0, kLongestRomName);
    status = "ROM inserted: " + rom_name;
    return true;
}

void Machine::cycle_ram() {
    const auto [first, second] = model_.ram_sizes_kb;
    // The QL goes from 256K to 128K and back. RAM is replaced, and so cleared, only if change_ram
    // agrees.
    if (change_ram(ram_kb, ram_kb == first ? second : first)) ram.assign(ram_kb * 1024, 0);
}

void Machine::power_on() {
    reset();
    powered = true;
    status = demo ? "demo firmware (ours) - blue monitor, type to echo"
                  : "executing inserted ROM on CPU core (IO subset, see caveats)";
}

void Machine::reset() {
    std::ranges::fill(ram, u8{0});
    std::ranges::fill(video_ram, u8{0});
    overlay_off = false;
    key_queue.clear();
    frame_count = step_count = 0;
    write_banner();
    // The processor comes last, because a 68000 may fetch its reset vectors through mem_read,
    // which must already see cleared RAM and the restored overlay.
    if (runs_rom()) reset_cpu();
}

void Machine::write_banner() {
    console.clear();
    console.write_row(0, model_.headline);
    // The three notes take rows 2 to 4, which leaves row 5 blank above the prompt.
    for (int row = 2; const char* note : model_.notes) console.write_row(row++, note);
    console.write_row(6, "TYPE TO ECHO:");
    console.cursor_row = 7;
}

void Machine::run_frame() {
    if (!powered) return;
    if (runs_rom()) {
        run_cpu(frame_budget(kStepsPerFrame));
        // The progress line is rewritten each frame on the last row but one, row 22 of 24.
        console.write_row(console.console_rows - 2,
                          base::format("ROM EXEC pc=%06x steps=%llu halted=%d", cpu_pc(),
                                       step_count, cpu_halted()));
    } else {
        while (!key_queue.empty()) console.echo(static_cast<char>(key_queue.pop_or(0)));
    }
    ++frame_count;
}

void Machine::set_key_ascii(char c, bool down) {
    // Releases are dropped, since the queue holds characters and not key states.
    if (down && types(c)) key_queue.push(c);
}

ScreenFrame Machine::frame() const {
    // Until the first step after a reset, even a ROM machine shows the banner with the colour
    // bars. Afterwards it shows its video memory, or the console without bars if it has no
    // decoder.
    const bool rom_has_run = runs_rom() && step_count > 0;
    if (rom_has_run && model_.video.layout != VideoMode::none) {
        return decode_picture(model_.video, picture_bytes());
    }
    ScreenFrame picture = console.picture();
    if (!rom_has_run) draw_color_bars(picture);
    return picture;
}

// The video circuit reads memory directly, so it sees beneath the boot overlay. Every picture
// fits the smaller RAM size.
ByteView Machine::picture_bytes() const {
    const VideoMode& video = model_.video;
    if (video.address == model_.map.video_ram) return ByteView(video_ram).first(video.byte_count());
    // The model gives a bus address, so the start of RAM is taken off: on the QL, 0x20000 less
    // 0x20000 is offset 0.
    return ByteView(ram).subspan(video.address - model_.map.ram, video.byte_count());
}

std::string Machine::screen_text() const {
    const std::string line = base::format("%s frames=%llu pc=%06x steps=%llu rom=%s", model_.name,
                                          frame_count, cpu_pc(), step_count, rom_name.c_str());
    return line.substr(0, kLongestStatusLine) + '\n' + console.lines();
}

}  // namespace skeleton
