/*
 * Joins an 8080 to its memory, ports, terminal and front panel. The processor reaches everything
 * through four hooks, and on_rom_card() settles for reads and writes alike whether the card or RAM
 * answers. Typed characters wait in the key queue until the program reads the data port, and ports
 * not handled here go to the disk. The panel switches act directly on the processor's state, which
 * the lamps then show.
 */
#include "panel/machines/altair/machine.h"

#include "base/bits.h"
#include "base/text.h"

namespace altair {
namespace {

constexpr int kFrameCycles = 33333;  // 2 MHz at sixty frames a second
constexpr u16 kRomBase = 0xF000;
constexpr u8 kHlt = 0x76;

enum Port : u8 { terminal_status = 0x00, terminal_data = 0x01, sense_switches = 0xFF };

// The terminal's status.
constexpr u8 kKeyWaiting = 0x01;
constexpr u8 kReadyToSend = 0x02;

struct LampRow {
    int x;
    int count;
    u32 lit;
    u32 dark;
};

// The sixteenth lamp ends at 16 + 15 * 18 + 10 = 296, short of the data lamps at 320.
constexpr LampRow kAddressLamps{.x = 16, .count = 16, .lit = 0xFF4030, .dark = 0x401510};
constexpr LampRow kDataLamps{.x = 320, .count = 8, .lit = 0xFFC040, .dark = 0x403010};

/// The highest bit is on the left.
void draw_lamps(ScreenFrame& frame, const LampRow& row, u16 value) {
    constexpr int kTop = 200, kSize = 10, kPitch = 18;
    for (int n = 0; n < row.count; ++n) {
        const bool lit = base::bit(value, row.count - 1 - n);
        frame.fill({row.x + n * kPitch, kTop, kSize, kSize}, lit ? row.lit : row.dark);
    }
}

}  // namespace

Machine::Machine() : device::Machine<Machine>(kModel) {
    fit_rom_areas(rom);
    // The hooks capture this object's address, so they serve only the machine that set them.
    cpu.read = [this](u16 address) { return read_mem(address); };
    cpu.write = [this](u16 address, u8 value) { write_mem(address, value); };
    cpu.in = [this](u8 port) { return read_port(port); };
    cpu.out = [this](u8 port, u8 value) { write_port(port, value); };
}

bool Machine::on_rom_card(u16 address) const { return address >= kRomBase && rom_present(); }

u8 Machine::read_mem(u16 address) const {
    // With the card in, $F123 reads rom[0x123].
    return on_rom_card(address) ? rom[address - kRomBase] : ram[address];
}

void Machine::write_mem(u16 address, u8 value) {
    // A write to the card is dropped and does not reach the RAM beneath.
    if (!on_rom_card(address)) ram[address] = value;
}

u8 Machine::read_port(u8 port) {
    switch (port) {
    // Output never has to wait, so this reads 0x02 with no key and 0x03 with one. Looking does not
    // take the key; reading the data port does.
    case terminal_status: return kReadyToSend | (key_queue.empty() ? 0 : kKeyWaiting);
    case terminal_data: return key_queue.pop_or(0);
    case sense_switches: return sense;
    default: return read_disk_port(port);
    }
}

void Machine::write_port(u8 port, u8 value) {
    if (port == terminal_data) {
        terminal.term_putc(static_cast<char>(value));
    } else {
        write_disk_port(port, value);
    }
}

void Machine::reset() {
    // RAM is cleared before the demo is set up, or its HLT would be lost.
    ram.fill(0);
    terminal.clear();
    key_queue.clear();
    frame_count = 0;
    // Comes before the start address is set, so that it cannot override it.
    cpu.reset();
    if (demo) {
        set_up_demo();
    } else {
        cpu.pc = kRomBase;
    }
}

void Machine::set_up_demo() {
    terminal.write_row(0, "ALTAIR 8800-STYLE FRONT PANEL DEMO");
    terminal.write_row(2, "8080 2MHZ 64K RAM - TOGGLE IN A PROGRAM");
    terminal.write_row(4, "ADDRESS/DATA LEDS BELOW MIRROR THE CPU BUS");
    ram[0] = kHlt;
}

void Machine::run_frame() {
    if (!powered) return;
    run_cycles(frame_budget(kFrameCycles));
    ++frame_count;
}

void Machine::set_key_ascii(char c, bool down) {
    if (down) key_queue.push(c);
}

void Machine::panel_examine(u16 address) {
    cpu.pc = address;
    // Halting holds the program counter still, so the lamps stay on this address and its byte.
    cpu.halted = true;
    status = "examine";
}

void Machine::panel_deposit(u8 value) {
    // Stepping on lets bytes be entered in a row: after examining $0100, two deposits fill $0100
    // and $0101. The counter moves even when the ROM card ignores the write.
    write_mem(cpu.pc++, value);
    status = "deposit";
}

void Machine::panel_run() {
    cpu.halted = false;
    status = "running";
}

void Machine::panel_stop() {
    cpu.halted = true;
    status = "stopped (front panel)";
}

ScreenFrame Machine::frame() const {
    ScreenFrame frame(480, 224, 0x101828);
    terminal.draw(frame);
    draw_lamps(frame, kAddressLamps, cpu.pc);
    draw_lamps(frame, kDataLamps, read_mem(cpu.pc));
    return frame;
}

std::string Machine::screen_text() const {
    return base::format("Altair pc=%04x sp=%04x frames=%llu rom=%s\n", cpu.pc, cpu.sp, frame_count,
                        rom_name.c_str()) +
           terminal.lines();
}

}  // namespace altair
