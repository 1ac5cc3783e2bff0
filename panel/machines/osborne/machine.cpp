/*
 * Gives the skeleton machine a Z80 and two kinds of port, for typed keys and for the disk. The
 * base class drives the frames, and the processor calls back for memory and ports as it steps.
 */
#include "panel/machines/osborne/machine.h"

namespace osborne {

constexpr u8 kKeyboardPort = 0x01;

constexpr skeleton::Model kModel{
    .name = "Osborne 1",
    .disk_tag = "OSBORNE1",
    .rom_limit_kb = 4,
    .ram_sizes_kb = {64, 64},
    .map = {.address_mask = 0xFFFF, .boot_overlay = true},
    .key_port = true,
    .console_cols = 52,
    .console_rows = 24,
    .console_bg = 0x081840,
    .headline = "OSBORNE 1-STYLE DEMO (OURS)",
    .notes = {"Z80A 4MHZ 64K - 52X24 WINDOW ON 128X32",
              "CP/M IS FREELY REDISTRIBUTABLE; OSBORNE BIOS IS NOT BUNDLED.",
              "BOOT ROM USER-SUPPLIED; SEE LINKS.MD."},
};

Machine::Machine() : skeleton::Machine(kModel) {
    attach(cpu);
    // The callbacks capture `this`, so the machine must stay where it was built. Only the low byte
    // of the port is decoded.
    cpu.in = [this](u16 port) { return port_in(base::low_byte(port)); };
    cpu.out = [this](u16 port, u8 value) { port_out(base::low_byte(port), value); };
}

u8 Machine::port_in(u8 port) {
    // All four disk ports read as the data port.
    if (panel::DiskPorts::decodes(port)) return disk_ports.read_data();
    // Each read takes one key; 0xFF means that none waits, as on an empty port.
    return port == kKeyboardPort ? key_queue.pop_or(0xFF) : 0xFF;
}

void Machine::port_out(u8 port, u8 value) {
    if (panel::DiskPorts::decodes(port)) disk_ports.write(disk, port, value);
}

}  // namespace osborne
