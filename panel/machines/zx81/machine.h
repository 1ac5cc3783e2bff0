// The Sinclair ZX81: 8K of ROM, 1 to 32K of RAM, the keyboard matrix, the NMI generator and the
// trick by which the processor runs through the display file, and a floppy controller of our own.
//
// No video signal is made: the screen is read straight from the display file, so programs that
// draw their own scan lines show nothing. There is no cassette. The demo's screen lies beyond the
// first 2K, and stays blank on a machine that has no more.
#pragma once

#include "panel/contract/key_matrix.h"
#include "panel/machines/monochrome/machine.h"
#include "panel/machines/zx81/fdc.h"
#include "panel/machines/zx81/key_wait.h"
#include "panel/machines/zx81/keyboard.h"

namespace zx81 {

inline constexpr int kColumns = 32;
inline constexpr int kRows = 24;

struct Zx81Cell {
    u8 ch = ' ';  ///< as ASCII
    bool inverse = false;
    u8 code = 0;         ///< in the ZX81's own character set
    bool coded = false;  ///< it comes from the display file, so `inverse` and `code` hold
};

class Zx81Machine : public monochrome::Machine<Zx81Machine> {
public:
    using Screen = std::array<std::array<Zx81Cell, kColumns>, kRows>;

    Fdc fdc;
    panel::KeyMatrix<kKeyColumns> keys{};
    int ram_kb = 16;  ///< at least 1; anything above 16 is mapped as 32
    bool nmi_on = false;

    std::string type_queue;  ///< characters that `run_frame` types, one in twelve frames
    int type_delay = 0;      ///< frames until the next press or release
    char type_key = 0;       ///< the one held now

    /// In frames of a fiftieth of a second, and the same for `type_queue`. That leaves a ROM that
    /// reads the keyboard once a frame several looks at each key, and time to show it.
    static constexpr panel::KeyTiming key_timing{.hold = 7, .release = 5};

    Zx81Machine();

    bool insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err);
    /// Copies a saved program, which is RAM from the system variable VERSN on, into place.
    bool load_p_file(const std::string& path, std::string& err);
    /// The RAM button: 16K, 32K, 1K and round again.
    void step_ram_size() { change_ram(ram_kb, ram_kb == 16 ? 32 : ram_kb == 32 ? 1 : 16); }

    void reset();
    void run_frame();
    void run_cycles(u64 n);

    /// Letters are capitals; a symbol takes SHIFT with the key that shows it.
    /// Whether a key gives `c`, with SHIFT or without: none gives a brace, an ampersand or an at
    /// sign.
    bool types(char c) const;
    void set_key_ascii(char c, bool down);
    void all_keys_up() { keys.release_all(); }
    /// Whether the firmware has seen the keys as they are: every row with a change read since. A
    /// ROM has also taken the key that is down, or, with none down, waits for the next and has
    /// counted the last one out of DEBOUNCE; until it first takes one, a key down counts as taken.
    /// While a program runs, one test for BREAK since the change is enough either way.
    bool keys_seen() const;
    void advance_typing();
    Screen screen() const;
    /// The system variable RAMTOP: where the ROM found the memory to end.
    u16 ramtop() const;

    u8 read_mem(u16 address) const;
    void write_mem(u16 address, u8 value);
    u8 read_port(u16 port);
    void write_port(u16 port, u8 value);

private:
    KeyWait key_wait_;

    int ram_index(u16 address) const;
    /// A read by the processor, which the machine watches for what it tells of the keys.
    u8 read_data(u16 address);
    void write_data(u16 address, u8 value);
    u8 fetch_opcode(u16 address) const;
};

}  // namespace zx81
