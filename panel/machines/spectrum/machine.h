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

    /// OpenSE's interrupt scans every half-row once a frame and takes a key the first time it
    /// finds it down, but takes the same key again only once four scans have found it up.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 4};
    static constexpr u64 kFirstKeyFrame = 16;
    /// OpenSE forgets a key that comes while it runs an entered line and shows its report, some
    /// six to ten frames for a short line; so the next key after Return waits this long.
    static constexpr u64 kLineFrames = 15;

    Machine();

    u8 read_mem(u16 address) const;
    void write_mem(u16 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

    void reset();
    void run_frame();

    void set_key_ascii(char c, bool down);
    void all_keys_up() { ula.keys.release_all(); }
    /// Whether the processor has read every half-row with a key that went down or up since. OpenSE
    /// scans the keyboard from its thirteenth frame, but its start forgets what that took until
    /// the sixteenth, so no key is seen before. Its interrupt keeps only the last key, until the
    /// editor takes it: the next waits for that too. The demo pattern reads no keys at all.
    bool keys_seen() const;

    ScreenFrame frame() const { return ula.picture(mem, frame_count); }
    /// Only a status line: the Spectrum's screen holds no characters.
    std::string screen_text() const;

private:
    bool is_fitted(u16 address) const;

    u64 line_entered_ = 0;  ///< the frame at which Return last came up
    void set_up_demo();
};

}  // namespace spectrum
