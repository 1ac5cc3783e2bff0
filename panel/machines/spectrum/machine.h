// The ZX Spectrum: a Z80, 16K of ROM, 48K or 16K of RAM and the ULA, whose interrupt comes at the
// end of each frame. A port is chosen by its whole low byte.
#pragma once

#include <array>

#include "panel/cores/z80/cpu.h"
#include "panel/machines/device/machine.h"
#include "panel/machines/spectrum/ula.h"

namespace spectrum {

inline constexpr device::Model kModel{
    .program = "deskpiece-spectrum48k",
    .disk_tag = "SPECTRUM48K",
    .ram_kb = 48,
    .other_ram_kb = 16,
    .rom_size_message = "Spectrum ROM must be 1..16384 bytes",
    .free_firmware = {.file = "opense.rom",
                      .name = "OpenSE BASIC 3.2.1 (GPL-2.0-or-later, bundled)",
                      .not_found = "bundled OpenSE ROM not found (rom/opense.rom); "
                                   "using demo pattern"},
    .demo = device::kDemoPattern,
};

class Machine : public device::Machine<Machine> {
public:
    z80::Z80 cpu;
    std::array<u8, 0x10000> mem{};  ///< the ROM, then the RAM
    Ula ula;

    /// The ROM's interrupt scans every half-row once a frame. When the next key may come, its own
    /// state says (`keys_seen`), so no frames are counted here.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 1};

    Machine();

    u8 read_mem(u16 address) const;
    void write_mem(u16 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

    void reset();
    void run_frame();

    void set_key_ascii(char c, bool down) { ula.set_key_ascii(c, down); }
    void all_keys_up() { ula.keys.release_all(); }
    /// Whether the processor has read every half-row with a key that went down or up since, and,
    /// with every key up, whether the ROM would take the next (rom_keys.h): something waits for a
    /// key, the last has been taken, and the interrupt has forgotten every key. The demo pattern
    /// reads no keys at all.
    bool keys_seen() const;

    ScreenFrame frame() const { return ula.picture(mem, frame_count); }
    /// Only a status line: the Spectrum's screen holds no characters.
    std::string screen_text() const;

private:
    bool is_fitted(u16 address) const;
    void set_up_demo();

    u16 interrupted_at_ = 0;  ///< where the last frame's interrupt found the processor
};

}  // namespace spectrum
