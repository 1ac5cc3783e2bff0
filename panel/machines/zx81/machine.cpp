/*
 * Runs the ZX81 a line at a time: run_frame moves queued typing on, steps the processor through
 * each line and then raises the line's interrupts. The processor's data accesses go through
 * read_data and write_data, which also tell key_wait_ of two system variables, and its opcodes
 * come through fetch_opcode. The picture does not depend on that timing, as screen decodes the
 * display file, or the demo's plain text, straight from RAM.
 */
#include "panel/machines/zx81/machine.h"

#include <utility>

#include "base/text.h"
#include "panel/machines/zx81/firmware.h"

namespace zx81 {
namespace {

using monochrome::kOpenBus;
using Screen = Zx81Machine::Screen;

constexpr std::size_t kRomSize = 0x2000;
constexpr std::size_t kRamSize = 0x8000;
constexpr u16 kRam = 0x4000;  // also the address line that selects it
constexpr u16 kUpperHalf = 0x8000;

// System variables, as places in RAM.
constexpr std::size_t kRamtop = 0x04;
constexpr std::size_t kVersn = 0x09;
constexpr std::size_t kDFile = 0x0C;

enum Port : u8 {
    fdc_ports = 0xD0,  // four
    nmi_off_port = 0xFD,
    nmi_on_port = 0xFE,
};

// 312 lines of 208 T-states make 64,896, about a fiftieth of a second at the ZX81's 3.25 MHz.
constexpr int kLinesPerFrame = 312;
constexpr int kCyclesPerLine = 208;

/// The end of a row in the display file; to the processor, HALT.
constexpr u8 kNewline = 0x76;

/// By character code. The block graphics and the pound sign have no ASCII.
constexpr std::string_view kAscii =
    " ##########\"#$:?()><=+-*/;,.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The mask also drops the port's high byte, where the Z80 puts a register: A, for in a,(n).
constexpr bool is_fdc_port(u16 port) { return (port & 0xFC) == fdc_ports; }

Screen ascii_screen(ByteView text) {
    Screen cells;
    for (int i = 0; i < kColumns * kRows; ++i) {
        if (text[i] >= ' ' && text[i] <= '~') cells[i / kColumns][i % kColumns].ch = text[i];
    }
    return cells;
}

/// A row ends at its newline, which on a small machine comes right after its last character.
Screen display_file_screen(ByteView file) {
    // A full file takes 793 bytes, a newline and then 24 rows of 33. The limit ends the walk early
    // in memory that holds few newlines.
    constexpr std::size_t kLongestWalk = 8192;
    // The file opens with a newline of its own, which would otherwise end an empty first row and
    // push the picture down.
    if (file.front() == kNewline) file = file.subspan(1);

    Screen cells;
    int row = 0, column = 0;
    for (const u8 byte : file.first(std::min(file.size(), kLongestWalk))) {
        if (byte == kNewline) {
            if (++row == kRows) break;
            column = 0;
        } else if (column < kColumns) {
            // Bit 6 is dropped and bit 7 means inverse: A6 gives code 26 hex, an inverse A.
            const u8 code = byte & 0x3F;
            cells[row][column++] = {.ch = static_cast<u8>(kAscii[code]),
                                    .inverse = base::bit(byte, 7),
                                    .code = code,
                                    .coded = true};
        }
    }
    return cells;
}

}  // namespace

Zx81Machine::Zx81Machine() : Machine("ZX81", kRomSize, kRamSize, demo_program()) {
    fdc.disk = &disk;
    bind_bus();
    // Only the processor's own accesses take this way. keys_seen uses read_mem, so that its look
    // at DEBOUNCE is not taken for the ROM's doing.
    cpu.read = [this](u16 address) { return read_data(address); };
    cpu.write = [this](u16 address, u8 value) { write_data(address, value); };
    cpu.fetch = [this](u16 address) { return fetch_opcode(address); };
}

bool Zx81Machine::insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err) {
    return install_rom(bytes, name, kRomSize,
                       "ZX81 ROM must be 1..8192 bytes (yours to supply; none bundled)", err);
}

bool Zx81Machine::load_p_file(const std::string& path, std::string& err) {
    if (powered) return base::fail(err, "power off before loading a .P file");
    Bytes file;
    if (!monochrome::read_all(path, file, err)) return false;
    if (std::ssize(file) > i64{ram_kb} * 1024) {
        return base::fail(err, ".P file larger than configured RAM");
    }
    // The copy starts 9 bytes into the 32K array, so no file over 32,759 bytes fits, whatever the
    // RAM setting.
    if (kVersn + file.size() > ram.size()) return base::fail(err, ".P file does not fit");
    std::ranges::copy(file, ram.begin() + kVersn);
    status = ".P loaded into RAM (needs your ROM to run): " + path;
    return true;
}

void Zx81Machine::reset() {
    std::ranges::fill(ram, 0);
    keys = {};
    // Until the ROM takes its first key again, KeyWait counts as unused.
    key_wait_ = {};
    nmi_on = false;
    cpu.reset();
    fdc.reset();
}

void Zx81Machine::run_frame() {
    if (!powered) return;
    advance_typing();
    for (int lines = frame_budget(kLinesPerFrame); lines > 0; --lines) {
        run_cycles(kCyclesPerLine);
        if (nmi_on) cpu.nmi();
        // The real one comes from the refresh counter, which the ROM sets to run out once a line.
        cpu.irq(kOpenBus);
    }
}

void Zx81Machine::run_cycles(u64 n) {
    if (!powered) return;
    // The last instruction may end past the target, and the next call counts from there.
    for (const u64 target = cpu.cycles + n; cpu.cycles < target;) cpu.step();
}

bool Zx81Machine::types(char c) const {
    // SHIFT's place in the layout holds a NUL, not kShiftAlone, so that character needs a test of
    // its own.
    return c == kShiftAlone || panel::has_key(kKeyLayout, panel::key_for(kShiftedSymbols, c));
}

void Zx81Machine::set_key_ascii(char c, bool down) {
    if (panel::shifted_key(kShiftedSymbols, c) || c == kShiftAlone) keys.set(kShiftKey, down);
    keys.set(kKeyLayout, panel::key_for(kShiftedSymbols, c), down);
    key_wait_.changed(down);
}

// With a ROM, a scan of the matrix is not enough. A key that is down must have been dealt with,
// once the ROM is known to take keys through CDFLAG. With all keys up, either a running program
// has tested for BREAK, or the editor is waiting and DEBOUNCE is down to 0, so that the next key
// will not be missed. The demo program reads the matrix itself, so for it the scan will do.
bool Zx81Machine::keys_seen() const {
    if (!keys.seen()) return false;
    if (demo) return true;
    if (!keys.none_down()) return key_wait_.dealt_with() || !key_wait_.used();
    return key_wait_.tested() || (key_wait_.waiting() && read_mem(KeyWait::kDebounce) == 0);
}

// Takes one step a frame. The frame that presses or releases a key counts towards its time, hence
// the -1: with a hold of 3, a key goes down, two frames count off, and the fourth lets it go.
void Zx81Machine::advance_typing() {
    if (type_delay > 0) {
        --type_delay;
    } else if (type_key != 0) {
        set_key_ascii(std::exchange(type_key, 0), false);
        type_delay = key_timing.release - 1;
    } else if (!type_queue.empty()) {
        type_key = type_queue.front();
        type_queue.erase(0, 1);
        set_key_ascii(type_key, true);
        type_delay = key_timing.hold - 1;
    }
}

Screen Zx81Machine::screen() const {
    const ByteView memory = ram;
    if (demo) return ascii_screen(memory.subspan(kDemoScreen - kRam));
    // After a reset D_FILE is 0 until the ROM sets it, so the start is negative and the screen
    // blank.
    const int start = base::load_le<u16>(memory, kDFile) - kRam;
    if (start < 0 || start >= std::ssize(memory)) return {};
    return display_file_screen(memory.subspan(start));
}

u16 Zx81Machine::ramtop() const { return base::load_le<u16>(ram, kRamtop); }

// Up to 16K, the RAM repeats until it fills both of its windows.
int Zx81Machine::ram_index(u16 address) const {
    const int offset = address & 0x3FFF;
    // Above 16K the upper window has RAM of its own: C123 is byte 4123 of the array, not a repeat
    // of 0123.
    if (ram_kb > 16) return address & kUpperHalf ? 0x4000 + offset : offset;
    const int size = ram_kb * 1024;
    // With 1K, address 4400 is byte 0 again.
    return offset < size ? offset : offset % size;
}

u8 Zx81Machine::read_mem(u16 address) const {
    return address & kRam ? ram[ram_index(address)] : rom[address % kRomSize];
}

u8 Zx81Machine::read_data(u16 address) {
    const u8 value = read_mem(address);
    if (address == KeyWait::kCdFlag) [[unlikely]]
        key_wait_.read(value, cpu.pc, cpu.cycles);
    return value;
}

void Zx81Machine::write_data(u16 address, u8 value) {
    if (address == KeyWait::kDebounce) [[unlikely]]
        key_wait_.debounce_written(value);
    write_mem(address, value);
}

void Zx81Machine::write_mem(u16 address, u8 value) {
    // Writes to the ROM's addresses are dropped.
    if (address & kRam) ram[ram_index(address)] = value;
}

// The ROM shows a row by jumping into the display file's mirror. The ULA takes each character for
// itself and hands the processor a NOP, until the newline, whose bit 6 lets it through.
u8 Zx81Machine::fetch_opcode(u16 address) const {
    constexpr u8 kNop = 0x00;
    const u8 byte = read_mem(address);
    return address & kUpperHalf && !base::bit(byte, 6) ? kNop : byte;
}

u8 Zx81Machine::read_port(u16 port) {
    // This must come before the keyboard, which answers on every even port and would take D0 and
    // D2.
    if (is_fdc_port(port)) return fdc.read_reg(port & 3);
    if (port & 1) return kOpenBus;
    // Rows are selected and keys reported by low bits, while the matrix works with high ones. Port
    // FEFE has only bit 0 of its high byte low, so it reads row 0, and a key that is down gives a
    // 0.
    return ~keys.read(~base::high_byte(port));
}

void Zx81Machine::write_port(u16 port, u8 value) {
    switch (base::low_byte(port)) {
    case nmi_off_port: nmi_on = false; break;
    case nmi_on_port: nmi_on = true; break;
    default:
        if (is_fdc_port(port)) fdc.write_reg(port & 3, value);
    }
}

}  // namespace zx81
