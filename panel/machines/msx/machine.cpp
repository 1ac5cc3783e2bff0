/*
 * Connects the CPU's bus to MSX1 memory, video, sound, keyboard and disk ports. The constructor
 * gives the CPU four callbacks, so its accesses arrive at the read and write methods here, and the
 * slot register in ppi decides which part of mem an address means. reset prepares a start and, for
 * the demo, also a picture and an idle loop. run_frame then runs one frame's cycles, ends the
 * video frame and raises the interrupt.
 */
#include "panel/machines/msx/machine.h"

#include <algorithm>

#include "base/text.h"
#include "panel/machines/device/idle_loop.h"

namespace msx {
namespace {

constexpr int kFrameCycles = 59659;  // 3.58 MHz at sixty frames a second
constexpr int kPageSize = 0x4000;

// The order matters: these are the slot numbers, 0 to 3, that ppi.slot_of is compared with.
enum Slot { main_rom_slot, basic_slot, empty_slot, ram_slot };

// Values of the slot register.
constexpr u8 kRomThenRam = 0xF0;
// Each 16K page has two bits, page 0 the lowest: $F0 selects slots 0, 0, 3, 3, and $FF slot 3
// throughout.
constexpr u8 kAllRam = 0xFF;

// Ports without a value count on from the one before: vdp_control is $99, psg_read $A2 and
// ppi_control $AB.
enum Port : u8 {
    vdp_data = 0x98,
    vdp_control,
    psg_select = 0xA0,
    psg_write,
    psg_read,
    slot_select = 0xA8,
    keyboard_row,
    keyboard_select,
    ppi_control,
};

constexpr std::array<u8, 8> kDemoRegisters = {
    0x02,  // Graphics II
    0xC0,  // display on
    0x06,  // names at $1800
    0xFF,  // colours at $2000
    0x03,  // patterns at $0000
    0x36,  // sprite attributes at $1B00
    0x07,  // sprite patterns at $3800
    0x14,  // a dark blue backdrop
};

}  // namespace

Machine::Machine() : device::Machine<Machine>(kModel) {
    fit_rom_areas(std::span(mem).first(kBasicStart),
                  std::span(mem).subspan(kBasicStart, kPageSize));
    // The callbacks hold `this`, so they stay bound to this object and would not follow a copy or
    // a move.
    cpu.read = [this](u16 address) { return read_mem(address); };
    cpu.write = [this](u16 address, u8 value) { write_mem(address, value); };
    cpu.in = [this](u16 port) { return read_port(port); };
    cpu.out = [this](u16 port, u8 value) { write_port(port, value); };
}

u8 Machine::read_mem(u16 address) const {
    switch (ppi.slot_of(address)) {
    case main_rom_slot: return address < kBasicStart ? mem[address] : device::kOpenBus;
    case basic_slot:
        return address >= kPageSize ? mem[kBasicStart + address - kPageSize] : device::kOpenBus;
    case ram_slot: return mem[kRamStart + address];
    default: return device::kOpenBus;
    }
}

void Machine::write_mem(u16 address, u8 value) {
    // A write to any slot but the RAM's is dropped, so programs cannot change the ROM images.
    if (ppi.slot_of(address) == ram_slot) mem[kRamStart + address] = value;
}

u8 Machine::read_port(u16 port) {
    // Only the low half of the port address counts, since the Z80 puts a register's value on the
    // upper half.
    switch (const u8 low = base::low_byte(port)) {
    case vdp_data: return video.next_data();
    case vdp_control: return video.read_status();
    case psg_read: return sound.selected();
    case slot_select: return ppi.slot_reg;
    case keyboard_row: return ppi.read_keyboard();
    case keyboard_select: return ppi.ppi_c;
    default: return read_disk_port(low);
    }
}

void Machine::write_port(u16 port, u8 value) {
    switch (const u8 low = base::low_byte(port)) {
    case vdp_data: video.next_data() = value; break;
    case vdp_control: video.write_control(value); break;
    case psg_select: sound.psg_sel = value; break;
    case psg_write: sound.selected() = value; break;
    case slot_select: ppi.slot_reg = value; break;
    case keyboard_select: ppi.ppi_c = value; break;
    case ppi_control: ppi.write_control(value); break;
    default: write_disk_port(low, value);
    }
}

void Machine::reset() {
    std::fill(mem.begin() + kRamStart, mem.end(), 0);
    video = {};
    ppi = {};
    ppi.slot_reg = kRomThenRam;
    frame_count = 0;
    cpu.reset();
    // This comes last because it replaces the slot, video and pc values set above.
    if (demo) set_up_demo();
}

/// Solid patterns, in a new colour every 256 bytes. All names are 0, so three bands show.
void Machine::set_up_demo() {
    // The patterns end at $17FF, just below the names at $1800, so filling them leaves the names
    // at 0.
    constexpr int kTableSize = 6144, kColorTable = 0x2000;
    video.vdp_regs = kDemoRegisters;
    for (int n = 0; n < kTableSize; ++n) {
        video.vram[n] = 0xFF;
        // Name 0 takes its colours from offsets 0, 2048 and 4096 in the three bands, which gives
        // 1, 9 and 2: 4096 / 256 is 16, and 16 % 15 + 1 is 2. The high four bits colour the set
        // dots.
        video.vram[kColorTable + n] = (n / 256 % 15 + 1) << 4;
    }
    // The idle loop is copied into RAM, so RAM has to be mapped where pc points. The copy below
    // uses pc as its offset and must follow its assignment.
    ppi.slot_reg = kAllRam;
    cpu.pc = device::kIdleLoopAddress;
    std::ranges::copy(device::kIdleLoop, &mem[kRamStart + cpu.pc]);
}

void Machine::run_frame() {
    if (!powered) return;
    run_cycles(frame_budget(kFrameCycles));
    video.end_frame();
    cpu.irq(device::kOpenBus);
    ++frame_count;
}

std::string Machine::screen_text() const {
    return base::format("MSX1 vdp_mode_regs=%02x %02x border=%d frames=%llu pc=%04x rom=%s\n",
                        video.vdp_regs[0], video.vdp_regs[1], video.backdrop(), frame_count, cpu.pc,
                        rom_name.c_str()) +
           video.text();
}

}  // namespace msx
