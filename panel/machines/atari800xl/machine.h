// The Atari 800XL: 64K of RAM under the OS and BASIC ROMs, as much of ANTIC, GTIA, POKEY and the
// PIA as a screen and a keyboard need, and the disk ports at $D1D0. There is no sound, no serial
// bus, and there are no players, missiles or fine scrolling.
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

class Machine : public device::Machine<Machine> {
public:
    Machine();

    void reset();
    void run_frame();

    u8 read_mem(u16 address);
    void write_mem(u16 address, u8 value);
    /// Memory as ANTIC fetches it: banked like the processor's, with RAM in place of the chips.
    u8 fetch(u16 address) const;

    void set_key_ascii(char c, bool down);
    void all_keys_up() { pokey.skstat = 0xFF; }

    ScreenFrame frame() const;
    /// One line of state; the screen itself is not read.
    std::string screen_text() const;

    atari6502::Cpu6502 cpu;
    Antic antic;
    Gtia gtia;
    Pokey pokey;
    Pia pia;
    std::array<u8, 0x10000> ram{};
    std::array<u8, 0x4000> os_rom;
    std::array<u8, 0x2000> basic_rom;

private:
    /// The ROM byte that port B shows at `address`, if any.
    const u8* rom_at(u16 address) const;
    u8 read_io(u16 address);
    void write_io(u16 address, u8 value);
    void load_demo();
};

}  // namespace atari800xl
