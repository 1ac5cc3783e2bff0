// An MSX1: a Z80, the video processor, the 8255 and a silent sound generator. The frame's interrupt
// comes at its end, whether or not the video processor has it enabled.
//
//     slot 0  the main ROM in pages 0 and 1
//     slot 1  the BASIC ROM in page 1; pages 2 and 3 read the lower half of the RAM
//     slot 2  nothing
//     slot 3  64K of RAM
#pragma once

#include <array>

#include "panel/cores/z80/cpu.h"
#include "panel/machines/device/machine.h"
#include "panel/machines/msx/ppi.h"
#include "panel/machines/msx/psg.h"
#include "panel/machines/msx/vdp.h"

namespace msx {

inline constexpr device::Model kModel{
    .program = "deskpiece-msx1",
    .disk_tag = "MSX1",
    .ram_kb = 64,
    .other_ram_kb = 32,
    .rom_size_message = "MSX main ROM must be 1..32768 bytes",
    .free_firmware = {.file = "cbios_main_msx1_eu.rom",
                      .basic_file = "cbios_basic.rom",
                      .name = "C-BIOS 0.34 MSX1 EU + BASIC (BSD-2-Clause, bundled)",
                      .not_found = "bundled C-BIOS ROM not found; using demo pattern"},
    .demo = device::kDemoPattern,
};

class Machine : public device::Machine<Machine> {
public:
    // Where the areas of `mem` begin; the main ROM comes first.
    static constexpr int kBasicStart = 0x8000;
    static constexpr int kRamStart = 0xC000;

    z80::Z80 cpu;
    std::array<u8, kRamStart + 0x10000> mem{};
    Vdp video;
    Ppi ppi;
    Psg sound;

    /// C-BIOS scans the whole matrix at every third interrupt and takes a key from the first scan
    /// that finds it down, so that a key need only wait to be seen going down and up.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 1};

    Machine();

    u8 read_mem(u16 address) const;
    void write_mem(u16 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

    void reset();
    void run_frame();

    void set_key_ascii(char c, bool down) { ppi.set_key_ascii(c, down); }
    void all_keys_up() { ppi.keys.release_all(); }
    /// Whether the processor has read every row with a key that went down or up since. The demo
    /// pattern reads none, so there it is always so.
    bool keys_seen() const { return demo || ppi.keys.seen(); }

    ScreenFrame frame() const { return video.picture(); }
    std::string screen_text() const;

private:
    void set_up_demo();
};

}  // namespace msx
