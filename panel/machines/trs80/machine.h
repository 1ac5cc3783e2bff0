// The TRS-80 Model I and Model III: the memory map, the keyboard matrix, 64x16 cells of text and
// block graphics, the 30 Hz timer, and the floppy controller both on ports and in memory.
//
// There is no cassette, printer, serial port or sound. The timer interrupts as the Model III's
// does, in either model, and of the Model I's interrupt latch there is nothing.
#pragma once

#include "panel/contract/key_matrix.h"
#include "panel/machines/monochrome/machine.h"
#include "panel/machines/trs80/fdc.h"
#include "panel/machines/trs80/keyboard.h"

namespace trs80 {

inline constexpr int kColumns = 64;
inline constexpr int kRows = 16;

struct Trs80Cell {
    u8 ch = ' ';  ///< as text
    bool graphic = false;
    u8 blocks = 0;  ///< two across and three down, from bit 0 at the top left
};

class Trs80Machine : public monochrome::Machine<Trs80Machine> {
public:
    using Screen = std::array<std::array<Trs80Cell, kColumns>, kRows>;

    Fdc fdc;
    std::array<u8, kColumns * kRows> video{};
    panel::KeyMatrix<kKeyColumns> keys{};
    int model = 3;  ///< anything but 1 is a Model III
    int ram_kb = 48;

    u8 irq_mask = 0;
    u8 irq_status = 0xFF;  ///< active low
    u8 nmi_mask = 0;
    u8 port_ec = 0, port_ff = 0;
    bool wide = false;  ///< 32 columns
    u64 next_tick = 0;  ///< in `cpu.cycles`; 0 until the machine first runs

    /// In frames of a sixtieth of a second: as long as a brisk typist holds a key, and lets it
    /// be. A program that looks at the keyboard less often keeps it down until it has.
    static constexpr panel::KeyTiming key_timing{.hold = 3, .release = 3};

    Trs80Machine();

    bool insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err);
    /// Copies the leading load records of a /CMD program file into memory.
    bool load_cmd_file(const std::string& path, std::string& err);
    /// The MODEL button. The ROM stays whatever it is.
    void switch_model();

    void reset();
    void run_frame();
    void run_cycles(u64 n);

    /// Whether a key gives `c`, with SHIFT or without: none gives a brace or an underscore.
    bool types(char c) const;
    /// A capital or a symbol that the keyboard shows above another key takes SHIFT with it.
    void set_key_ascii(char c, bool down);
    void all_keys_up() { keys.release_all(); }
    /// Whether every row with a key that went down or up has been read since.
    bool keys_seen() const { return keys.seen(); }
    Screen screen() const;

    u8 read_mem(u16 address);
    void write_mem(u16 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

private:
    bool is_model1() const { return model == 1; }
    int clock_hz() const { return is_model1() ? 1'774'000 : 2'032'000; }
    u16 rom_end() const { return is_model1() ? 0x3000 : 0x3800; }

    void poll_disk_nmi();
    void tick();
};

}  // namespace trs80
