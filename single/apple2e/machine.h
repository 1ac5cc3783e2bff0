// The Apple IIe: a 6502, 128K with the language card, the keyboard latch and a Disk II in slot 6.
// It never raises an interrupt and makes no sound. Without a ROM it runs a demo that echoes keys.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "single/apple2e/disk_ii.h"
#include "single/apple2e/soft_switches.h"
#include "single/contract/machine.h"
#include "single/cores/nmos6502/cpu.h"

namespace appleiie {

inline constexpr int kTextRows = 24;
inline constexpr int kRowBytes = 40;
inline constexpr u16 kTextPage1 = 0x0400, kTextPage2 = 0x0800;
inline constexpr u16 kHiresPage1 = 0x2000, kHiresPage2 = 0x4000;

/// A character with bit 7 set is shown normally; without it, inverse or flashing.
inline constexpr u8 kNormal = 0x80;
inline constexpr u8 kBlank = ' ' | kNormal;

/// The screen is in three thirds, whose rows are interleaved in blocks of 128 bytes.
constexpr int text_row(int page, int row) { return page + row % 8 * 0x80 + row / 8 * kRowBytes; }
constexpr int hires_line(int page, int y) { return text_row(page, y / 8) + y % 8 * 0x400; }

class Machine final : public single::Machine {
public:
    using Ram = std::array<u8, 0x10000>;

    Machine() { bind_bus(); }

    void power_on() override;
    void run_frame() override;
    bool insert_media(const std::string& path, std::string& err) override;
    void eject_media() override;
    /// 16K for $C000 up, or 12K for $D000 up.
    bool load_rom_file(const std::string& path, std::string& err);

    /// $C000 to $C0FF.
    u8 io_read(u16 address);
    void io_write(u16 address, u8 value);

    /// Main memory's text page 1, whatever the display shows.
    std::vector<std::string> text_screen() const;

    Ram main_ram{};  ///< from $D000 up: the language card, with bank 1
    Ram aux_ram{};   ///< $D000 to $DFFF: the language card's bank 2
    std::array<u8, 0x4000> rom{};
    bool rom_loaded = false;
    std::string rom_name = "no ROM (PD demo)";

    cpu6502::Cpu cpu;
    SoftSwitches switches;
    DiskII disk;

    u8 key_latch = 0;
    bool key_strobe = false;
    std::string type_queue;

    bool laser128 = false;  ///< the clone, which differs only in its looks

private:
    void bind_bus();
    u8 read(u16 address);
    void write(u16 address, u8 value);
    u8& language_card(u16 address);

    void load_demo();
    void deliver_key();
};

}  // namespace appleiie
