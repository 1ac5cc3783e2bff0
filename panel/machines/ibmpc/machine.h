// The IBM PC 5150: an 8088, 640K of RAM, an 8K BIOS, a CGA card, and as much of the support chips
// as a BIOS needs to start. It cannot boot a disk, which only the disk ports reach.
//
//     $00000-$9FFFF  RAM
//     $B8000-$BBFFF  CGA memory
//     $F0000-$FFFFF  the BIOS, eight times over
#pragma once

#include <array>

#include "panel/cores/i8088/cpu.h"
#include "panel/machines/device/machine.h"
#include "panel/machines/ibmpc/cga.h"
#include "panel/machines/ibmpc/dma.h"
#include "panel/machines/ibmpc/fdc.h"
#include "panel/machines/ibmpc/pic.h"
#include "panel/machines/ibmpc/pit.h"
#include "panel/machines/ibmpc/ppi.h"

namespace ibmpc {

inline constexpr device::Model kModel{
    .program = "deskpiece-ibmpc5150",
    .disk_tag = "IBMPC5150",
    .ram_kb = 640,
    .other_ram_kb = 256,
    .rom_size_message = "PC BIOS ROM must be 1..8192 bytes",
    .rom_at_end = true,
    .free_firmware = {.file = "glabios5150.rom",
                      .name = "GLaBIOS 0.4.2 PC 5150 (GPL-3.0, bundled)",
                      .not_found = "bundled GLaBIOS ROM not found; using demo"},
    .demo = device::kDemoText,
};

class Machine : public device::Machine<Machine> {
public:
    static constexpr u32 kRamSize = 640 * 1024;

    i8088::Cpu8088 cpu;
    Bytes ram = Bytes(kRamSize);
    std::array<u8, 0x2000> bios;
    Cga video;
    Pic interrupts;
    Pit timer;
    Ppi ppi;
    Dma dma;
    Fdc floppy;

    Machine();

    u8 read_mem(u32 address) const;
    void write_mem(u32 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

    void reset();
    /// Gives up after two million steps, and lets the rest of the time pass.
    void run_cycles(int count);
    void run_frame();

    void set_key_ascii(char c, bool down);
    void all_keys_up() {}
    /// A BIOS takes each scan code from port $60 as its keyboard interrupt begins. A key is seen
    /// once all that it sent has been read there, or dropped by a reset of the keyboard, and while
    /// the BIOS could take another at once.
    bool keys_seen() const;

    /// A frame down and a frame up: GLaBIOS takes each code as it comes, and needs no more.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 1};

    ScreenFrame frame() const { return video.picture(); }
    std::string screen_text() const;

private:
    void write_pic_command(u8 value);
    void write_pic_mask(u8 value);
    void raise(Irq irq);
    void take_back_request();
    void announce_scan_code();
    void announce_floppy();
    void tick();

    u64 next_code_due_ = 0;  ///< the cycle before which the keyboard does not interrupt
};

}  // namespace ibmpc
