/*
 * Runs a Z80 against one flat 64K array and a ULA. The constructor routes the processor's memory
 * and port accesses through four methods here, which protect the ROM, hide RAM that is not fitted
 * and share the ports between the ULA and the disk. `run_frame` spends a frame's cycles, then
 * interrupts the processor and notes where it was, which `keys_seen` uses later to judge whether
 * the ROM would take another key.
 */
#include "panel/machines/spectrum/machine.h"

#include <algorithm>

#include "base/text.h"
#include "panel/machines/device/idle_loop.h"
#include "panel/machines/spectrum/rom_keys.h"

namespace spectrum {

constexpr int kFrameCycles = 70000;  // 3.5 MHz at fifty frames a second
constexpr int kRomSize = 0x4000;
constexpr u8 kUlaPort = 0xFE;

Machine::Machine() : device::Machine<Machine>(kModel) {
    fit_rom_areas(std::span(mem).first(kRomSize));
    cpu.read = [this](u16 address) { return read_mem(address); };
    cpu.write = [this](u16 address, u8 value) { write_mem(address, value); };
    cpu.in = [this](u16 port) { return read_port(port); };
    cpu.out = [this](u16 port, u8 value) { write_port(port, value); };
}

// With 16K of RAM the limit is 0x4000 + 0x4000 = 0x8000; with 48K it is 0x10000, above what a u16
// can hold, so every address is fitted.
bool Machine::is_fitted(u16 address) const { return address < kRomSize + ram_kb * 1024; }

u8 Machine::read_mem(u16 address) const {
    return is_fitted(address) ? mem[address] : device::kOpenBus;
}

void Machine::write_mem(u16 address, u8 value) {
    if (address >= kRomSize && is_fitted(address)) mem[address] = value;
}

u8 Machine::read_port(u16 port) {
    const u8 low = base::low_byte(port);
    // A keyboard read carries its choice of half-rows in the port's high byte; the disk ports go
    // by the low byte alone.
    return low == kUlaPort ? ula.read(base::high_byte(port)) : read_disk_port(low);
}

void Machine::write_port(u16 port, u8 value) {
    const u8 low = base::low_byte(port);
    if (low == kUlaPort) {
        ula.write(value);
    } else {
        write_disk_port(low, value);
    }
}

void Machine::reset() {
    // The ROM shares this array, so clearing starts behind it.
    std::fill(mem.begin() + kRomSize, mem.end(), 0);
    ula = {};
    frame_count = interrupted_at_ = 0;
    cpu.reset();
    // Comes last: the fill would wipe the pattern, and the processor's reset would undo the pc
    // that the demo sets.
    if (demo) set_up_demo();
}

/// A chequerboard in which the ink changes across and the paper down.
void Machine::set_up_demo() {
    for (int y = 0; y < kLines; ++y) {
        const int row = y / 8;
        for (int column = 0; column < kColumns; ++column) {
            mem[bitmap_address(y, column)] = (row + column) % 2 ? 0xFF : 0x00;
            mem[attribute_address(y, column)] = kBright | (row & 7) << 3 | (column & 7);
        }
    }
    cpu.pc = device::kIdleLoopAddress;
    std::ranges::copy(device::kIdleLoop, &mem[cpu.pc]);
}

void Machine::run_frame() {
    if (!powered) return;
    run_cycles(frame_budget(kFrameCycles));
    // Noted before `irq`, since an interrupt that is accepted moves pc to its handler.
    interrupted_at_ = cpu.pc;
    cpu.irq(device::kOpenBus);
    ++frame_count;
}

bool Machine::keys_seen() const {
    if (demo) return true;
    return ula.keys.seen() && (!ula.keys.none_down() || takes_next_key(mem, interrupted_at_));
}

std::string Machine::screen_text() const {
    return base::format("Spectrum 48K border=%d frames=%llu pc=%04x rom=%s\n", ula.border,
                        frame_count, cpu.pc, rom_name.c_str());
}

}  // namespace spectrum
