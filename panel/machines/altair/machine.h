// The Altair 8800: an 8080, 64K of RAM, a 4K monitor ROM card at $F000, a terminal on ports 0 and
// 1, the sense switches, and the front panel's address and data lamps. Nothing interrupts, so only
// a reset or the front panel ends a HLT.
#pragma once

#include <array>

#include "panel/contract/byte_queue.h"
#include "panel/cores/i8080/cpu.h"
#include "panel/machines/altair/terminal.h"
#include "panel/machines/device/machine.h"

namespace altair {

inline constexpr device::Model kModel{
    .program = "deskpiece-altair8800",
    .disk_tag = "ALTAIR8800",
    .ram_kb = 64,
    .other_ram_kb = 16,
    .rom_size_message = "monitor ROM card must be 1..4096 bytes (at $F000)",
    .free_firmware = {.file = "monitor.bin",
                      .name = "our front-panel monitor (MIT, bundled)",
                      .not_found = "bundled monitor not found; using demo"},
    .demo = device::kDemoText,
};

class Machine : public device::Machine<Machine> {
public:
    i8080::Cpu8080 cpu;
    std::array<u8, 0x10000> ram{};
    std::array<u8, 0x1000> rom;
    Terminal terminal;
    panel::ByteQueue<> key_queue;
    u8 sense = 0;

    Machine();

    /// The demo runs with the card pulled out, and RAM in its place.
    bool rom_present() const { return !demo; }

    u8 read_mem(u16 address) const;
    void write_mem(u16 address, u8 value);
    u8 read_port(u8 port);
    void write_port(u8 port, u8 value);

    void reset();
    void run_frame();

    /// The terminal sends a byte as its key goes down, and nothing as it comes up.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 1};

    void set_key_ascii(char c, bool down);
    void all_keys_up() {}
    /// A key is seen once the program has read its byte from the terminal, or at once while the
    /// processor is halted, when it reads nothing until the front panel or a reset starts it.
    bool keys_seen() const { return key_queue.empty() || cpu.halted; }

    // The front panel's switches.
    void panel_examine(u16 address);
    void panel_deposit(u8 value);
    void panel_run();
    void panel_stop();

    ScreenFrame frame() const;
    std::string screen_text() const;

private:
    bool on_rom_card(u16 address) const;
    void set_up_demo();
};

}  // namespace altair
