// The Commodore 64: 64K of RAM under three ROMs, the 6510's port, the VIC-II, two CIAs and the
// keyboard. The SID is only a register file. There is no serial bus, cassette or joystick: of the
// media that it accepts, only a .prg reaches memory. Without ROMs it runs a demo of its own.
#pragma once

#include <string>
#include <vector>

#include "single/c64/cia.h"
#include "single/c64/keyboard.h"
#include "single/c64/screen.h"
#include "single/c64/vic.h"
#include "single/contract/machine.h"
#include "single/cores/nmos6502/cpu.h"

namespace c64 {

class Machine final : public single::Machine {
public:
    Machine() { bind_bus(); }

    /// RAM, the port, the VIC and the keyboard stay as the last run left them.
    void power_on() override;
    void run_frame() override;
    bool insert_media(const std::string& path, std::string& err) override;

    /// `slot` is "basic", "kernal" or "chargen". The image takes effect at once.
    bool load_rom_file(const std::string& slot, const std::string& path, std::string& err);
    std::string rom_info() const;
    bool has_firmware() const { return has_basic || has_kernal; }

    /// The screen at $0400, wherever the VIC is looking.
    std::vector<std::string> text_screen() const;

    /// $D000-$DFFF while the port shows the chips there.
    u8 io_read(u16 address);
    void io_write(u16 address, u8 value);

    cpu6502::Cpu cpu;
    u8 port = 0x37;
    bool has_basic = false, has_kernal = false, has_chargen = false;

    Vic vic;
    int vic_bank = 0;
    u8 dd00 = 0xFF;  ///< CIA 2's port A as last written; unlike the CIA, it survives a power-on
    Cia cia1, cia2;
    std::array<u8, 32> sid{};
    Keyboard keyboard;
    std::string type_queue;

    Ram ram{};  ///< colour RAM is the low nibbles at $D800
    std::array<u8, 0x2000> basic_rom{}, kernal_rom{};
    std::array<u8, 0x1000> chargen_rom{};

private:
    void bind_bus();
    u8 read_mem(u16 address);
    void write_mem(u16 address, u8 value);

    void load_demo();
    bool stage_program();
    void run_slice(u64 end);

    bool nmi_line_ = false;
};

}  // namespace c64
