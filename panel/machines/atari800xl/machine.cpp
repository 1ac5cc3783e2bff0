/*
 * Runs the machine a frame at a time and routes each processor access to RAM, ROM or a chip.
 * run_frame steps through the scan lines, and run_cycles gives each one its share of processor
 * time. The processor reaches memory through the callbacks set in the constructor: the chip pages
 * come first, then whatever ROM port B shows, then RAM.
 */
#include "panel/machines/atari800xl/machine.h"

#include "base/text.h"

namespace atari800xl {
namespace {

constexpr int kLines = 262;
constexpr int kLineCycles = 114;
constexpr int kVerticalBlankLine = 248;

constexpr u16 kBasic = 0xA000, kOs = 0xC000;
/// CH, where every Atari OS keeps the last key's code until a program takes it and leaves $FF.
constexpr u16 kOsKey = 0x02FC;
// KBCODE also starts at this value, so keys_seen must not take it for a kept key.
constexpr u8 kNoOsKey = 0xFF;

/// Each chip repeats through a page of its own.
enum Page { gtia_page = 0xD0, disk_page, pokey_page, pia_page, antic_page };

constexpr bool is_io(u16 address) { return address >= 0xD000 && address < 0xD800; }

}  // namespace

// The callbacks hold this object's address, so a copied or moved machine would still call into the
// old one.
Machine::Machine() : device::Machine<Machine>(kModel) {
    fit_rom_areas(os_rom, basic_rom);
    cpu.read = [this](u16 address) { return read_mem(address); };
    cpu.write = [this](u16 address, u8 value) { write_mem(address, value); };
}

void Machine::reset() {
    ram.fill(0);
    antic = {};
    gtia = {};
    pokey = {};
    pia = {};
    frame_count = 0;
    // This comes after the chips are cleared, since load_demo sets their registers, and the
    // processor's reset vector at $FFFC is read from the OS ROM only while port B is back at 0xFF.
    if (demo) {
        load_demo();
    } else {
        cpu.reset();
    }
}

void Machine::run_frame() {
    if (!powered) return;
    for (int line = 0; line < kLines; ++line) {
        antic.line = line;
        run_cycles(frame_budget(kLineCycles));
        if (line == kVerticalBlankLine && antic.start_vertical_blank()) cpu.nmi();
    }
    ++frame_count;
}

void Machine::run_cycles(int count) {
    const u64 target = cpu.cycles + count;
    while (cpu.cycles < target) {
        // The line is a level: a source that waits is taken as soon as I is clear.
        if (pokey.irq_line()) cpu.irq();
        cpu.step();
    }
}

const u8* Machine::rom_at(u16 address) const {
    if (address < kBasic) return nullptr;
    // A set bit 1 hides BASIC while a set bit 0 shows the OS, so 0xFF after a reset means OS in,
    // BASIC out.
    if (address < kOs) return pia.portb & Pia::kBasicOff ? nullptr : &basic_rom[address - kBasic];
    return (pia.portb & Pia::kOsOn) && !is_io(address) ? &os_rom[address - kOs] : nullptr;
}

u8 Machine::fetch(u16 address) const {
    const u8* rom = rom_at(address);
    return rom ? *rom : ram[address];
}

u8 Machine::read_mem(u16 address) { return is_io(address) ? read_io(address) : fetch(address); }

void Machine::write_mem(u16 address, u8 value) {
    if (is_io(address)) {
        write_io(address, value);
    } else if (!rom_at(address)) {
        // A write under a visible ROM is dropped, and the RAM there keeps its contents.
        ram[address] = value;
    }
}

u8 Machine::read_io(u16 address) {
    switch (base::high_byte(address)) {
    case disk_page: return read_disk_port(base::low_byte(address));
    case pokey_page: return pokey.read(address, static_cast<u8>(frame_count * 37 + antic.line));
    case pia_page: return pia.at(address);
    case antic_page: return antic.read(address);
    default: return device::kOpenBus;
    }
}

void Machine::write_io(u16 address, u8 value) {
    switch (base::high_byte(address)) {
    case gtia_page: gtia.write(address, value); break;
    case disk_page: write_disk_port(base::low_byte(address), value); break;
    case pokey_page: pokey.write(address, value); break;
    case pia_page: pia.at(address) = value; break;
    case antic_page: antic.write(address, value); break;
    }
}

bool Machine::keys_seen() const {
    const bool kept =
        pokey.skstat & Pokey::kKeyUp && pokey.kbcode != kNoOsKey && ram[kOsKey] == pokey.kbcode;
    return demo || (pokey.key_seen() && !kept);
}

std::string Machine::screen_text() const {
    return base::format(
        "Atari800XL antic_dma=%02x dl=%02x%02x portb=%02x frames=%llu pc=%04x rom=%s\n",
        antic.antic_regs[Antic::dmactl], antic.antic_regs[Antic::dlisth],
        antic.antic_regs[Antic::dlistl], pia.portb, frame_count, cpu.pc, rom_name.c_str());
}

}  // namespace atari800xl
