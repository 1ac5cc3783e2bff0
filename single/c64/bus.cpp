// The memory map.
#include "single/c64/machine.h"

namespace c64 {
namespace {

constexpr u16 kPort = 0x0001;
constexpr u16 kBasic = 0xA000, kBasicEnd = 0xC000;
constexpr u16 kIo = 0xD000;
constexpr u16 kKernal = 0xE000;

// The port's banking lines. CHAREN alone decides what is seen at $D000.
constexpr u8 kLoram = 0x01, kHiram = 0x02, kCharen = 0x04;

struct Area {
    u16 start, size;

    constexpr bool has(u16 address) const { return address >= start && address < start + size; }
};

// Only the CIAs repeat through their pages.
constexpr Area kVic{0xD000, Vic::register_count};
constexpr Area kSid{0xD400, 0x20};
constexpr Area kColors{kColorRam, 0x400};
constexpr Area kCia1{0xDC00, 0x100};
constexpr Area kCia2{0xDD00, 0x100};

/// The VIC's registers that do not also write through to the RAM below them.
constexpr bool stays_in_vic(int reg) {
    return reg == Vic::irq_flags || (reg >= Vic::border_color && reg <= Vic::background_3);
}

}  // namespace

void Machine::bind_bus() {
    // The callbacks hold this machine's address, so it must not be moved or destroyed while they
    // are in use.
    cpu.read = [this](u16 address) { return read_mem(address); };
    cpu.write = [this](u16 address, u8 value) { write_mem(address, value); };
}

// BASIC and the KERNAL are seen when they are loaded and their port lines are high; otherwise the
// read falls through to RAM. With the port at 0x36, LORAM is low and $A000 reads RAM, while the
// KERNAL and I/O stay visible. $C000 to $CFFF matches no inner case and is plain RAM.
inline u8 Machine::read_mem(u16 address) {
    if (address < kBasic) return address == kPort ? port : ram[address];
    if (address >= kKernal) {
        if (has_kernal && (port & kHiram)) return kernal_rom[address - kKernal];
    } else if (address < kBasicEnd) {
        if (has_basic && (port & kHiram) && (port & kLoram)) return basic_rom[address - kBasic];
    } else if (address >= kIo) {
        if (port & kCharen) return io_read(address);
        if (has_chargen) return chargen_rom[address - kIo];
    }
    return ram[address];
}

inline void Machine::write_mem(u16 address, u8 value) {
    if (address == kPort) {
        port = value;
    } else if (address >= kIo && address < kKernal && (port & kCharen)) {
        io_write(address, value);
    } else {
        // A write under a ROM lands in the RAM below it, whatever is banked in for reading.
        ram[address] = value;
    }
}

u8 Machine::io_read(u16 address) {
    // CIA registers repeat every 16 bytes, so $DC1D is register 13, the interrupt register, and
    // reading it clears its flags.
    const int cia_register = address & 0x0F;
    if (kVic.has(address)) return vic.read(address - kVic.start, Vic::raster_line(cpu.cycles));
    if (kSid.has(address)) return sid[address - kSid.start];
    // Colours share the RAM array. A write made with CHAREN low stores a whole byte here, so the
    // upper bits are masked off.
    if (kColors.has(address)) return ram[address] & 0x0F;
    if (kCia1.has(address)) {
        if (cia_register == Cia::port_b) return keyboard.scan(cia1.regs[Cia::port_a]);
        return cia1.read(cia_register);
    }
    if (kCia2.has(address)) {
        if (cia_register != Cia::port_a) return cia2.read(cia_register);
        // Bits 5-3 drive the serial bus, bits 1-0 the VIC's two upper address lines, inverted.
        return (cia2.regs[Cia::port_a] & 0xC4) | (dd00 & 0x38) | (~vic_bank & 3);
    }
    return 0xFF;
}

void Machine::io_write(u16 address, u8 value) {
    const int cia_register = address & 0x0F;
    if (kVic.has(address)) {
        vic.write(address - kVic.start, value);
        if (!stays_in_vic(address - kVic.start)) ram[address] = value;
    } else if (kSid.has(address)) {
        sid[address - kSid.start] = value;
    } else if (kCia1.has(address)) {
        cia1.write(cia_register, value);
    } else if (kCia2.has(address)) {
        cia2.write(cia_register, value);
        if (cia_register == Cia::port_a) {
            dd00 = value;
            // The bank bits are inverted: writing 3 selects bank 0.
            vic_bank = ~value & 3;
        }
    } else {
        // Colours keep four bits. A byte for an address that no chip claims goes to RAM, though
        // reading it back with CHAREN high gives 0xFF.
        ram[address] = kColors.has(address) ? value & 0x0F : value;
    }
}

}  // namespace c64
