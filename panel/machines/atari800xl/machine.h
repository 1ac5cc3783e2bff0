// The Atari 800XL: 64K of RAM under the OS and BASIC ROMs, as much of ANTIC, GTIA, POKEY and the
// PIA as a screen and a keyboard need, and the disk ports at $D1D0. There is no sound, nothing on
// the serial bus, and there are no players, missiles or fine scrolling.
#pragma once

#include <array>
#include <string>

#include "panel/cores/atari6502/cpu.h"
#include "panel/machines/atari800xl/antic.h"
#include "panel/machines/atari800xl/gtia.h"
#include "panel/machines/atari800xl/pia.h"
#include "panel/machines/atari800xl/pokey.h"
#include "panel/machines/device/machine.h"

namespace atari800xl {

inline constexpr device::Model kModel{
    .program = "deskpiece-atari800xl",
    .disk_tag = "ATARI800XL",
    .ram_kb = 64,
    .other_ram_kb = 16,
    .rom_size_message = "Atari XL OS ROM must be 1..16384 bytes",
    .free_firmware = {.file = "altirraos_xl.rom",
                      .basic_file = "altirra_basic.rom",
                      .name = "AltirraOS XL + Altirra BASIC (permissive, bundled)",
                      .not_found = "bundled AltirraOS ROM not found; using demo pattern"},
    .demo = device::kDemoPattern,
};

class Machine : public device::Machine<Machine> {
public:
    atari6502::Cpu6502 cpu;
    Antic antic;
    Gtia gtia;
    Pokey pokey;
    Pia pia;
    std::array<u8, 0x10000> ram{};
    std::array<u8, 0x4000> os_rom;
    std::array<u8, 0x2000> basic_rom;

    Machine();

    void reset();
    void run_frame();
    /// As every device machine's, and POKEY's IRQ line is looked at before each instruction.
    void run_cycles(int count);

    u8 read_mem(u16 address);
    void write_mem(u16 address, u8 value);
    /// Memory as ANTIC fetches it: banked like the processor's, with RAM in place of the chips.
    u8 fetch(u16 address) const;

    /// The OS takes a key in its interrupt at once. Its vertical blank must see the key up three
    /// times before it takes the same key again: it holds that a key back sooner is a bounce.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 3};

    void set_key_ascii(char c, bool down) { pokey.set_key_ascii(c, down); }
    void all_keys_up() { pokey.all_keys_up(); }
    /// A press counts as seen once the program has read KBCODE. A release counts once it has read
    /// SKSTAT and the OS no longer keeps the key's code for a program to take: it keeps only one,
    /// and the next key would take its place. The demo pattern reads no keys, so there every change
    /// counts as seen.
    bool keys_seen() const;

    ScreenFrame frame() const;
    /// One line of state; the screen itself is not read.
    std::string screen_text() const;

private:
    /// The ROM byte that port B shows at `address`, if any.
    const u8* rom_at(u16 address) const;
    u8 read_io(u16 address);
    void write_io(u16 address, u8 value);
    void load_demo();
};

}  // namespace atari800xl
