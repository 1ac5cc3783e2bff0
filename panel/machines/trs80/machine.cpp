/*
 * Joins the processor to memory, ports, keyboard, video and floppy controller. `run_frame` turns a
 * frame into cycles, and `run_cycles` steps one instruction at a time, looking after each for a
 * disk request and a due timer tick. Memory and port accesses come in through the four read and
 * write methods, whose mask and status fields also steer the interrupts. `screen` turns the video
 * bytes into cells for the display. Loading a /CMD file and changing the model need the power off.
 */
#include "panel/machines/trs80/machine.h"

#include "base/text.h"
#include "panel/machines/trs80/firmware.h"

namespace trs80 {
namespace {

using monochrome::kOpenBus;

constexpr u16 kFdcWindow = 0x37E0;  // sixteen bytes
constexpr u16 kKeyboard = 0x3800;
constexpr u16 kVideo = 0x3C00;
constexpr u16 kRam = 0x4000;

enum Port : u8 {
    irq_port = 0xE0,
    nmi_port = 0xE4,
    options_port = 0xEC,
    fdc_ports = 0xF0,  // four
    drive_select_port = 0xF4,
    cassette_port = 0xFF,
};

constexpr u8 kTimerBit = 0x04;    // of irq_port
constexpr u8 kDiskNmiBit = 0x80;  // of nmi_port
constexpr u8 kWideBit = 0x08;     // of cassette_port

constexpr int kFramesPerSecond = 60;
constexpr int kTicksPerSecond = 30;

// The sixteen bytes hold the four registers four times over, since callers use only the low two
// address bits: 0x37EC and 0x37E0 both reach register 0.
constexpr bool in_fdc_window(u16 address) { return (address & 0xFFF0) == kFdcWindow; }
// The mask drops the port's high byte as well, so 0x12F2 counts as 0xF2.
constexpr bool is_fdc_port(u16 port) { return (port & 0xFC) == fdc_ports; }

}  // namespace

Trs80Machine::Trs80Machine() : Machine("TRS-80", 0x4000, 0xC000, demo_program()) {
    disk.keeps_deleted_marks = true;
    fdc.disk = &disk;
    bind_bus();
}

bool Trs80Machine::insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err) {
    return install_rom(bytes, name, rom_end(),
                       bytes.empty()
                           ? "ROM is empty (yours to supply; none bundled)"
                           : "ROM too large for selected model (yours to supply; none bundled)",
                       err);
}

bool Trs80Machine::load_cmd_file(const std::string& path, std::string& err) {
    // A record is its type, its length, a load address and data. The length counts the address
    // too, and wraps: 0 and 1 stand for 256 and 257.
    constexpr std::size_t kHeader = 4;
    constexpr u8 kLoadRecord = 1;

    if (powered) return base::fail(err, "power off before loading a /CMD file");
    Bytes file;
    if (!monochrome::read_all(path, file, err)) return false;

    ByteView rest = file;
    while (rest.size() >= kHeader && rest[0] == kLoadRecord) {
        // The length left is that of the data alone: a stored 0x12 gives 16 bytes, and a stored 0
        // wraps to 254.
        const u8 length = rest[1] - 2;
        // Checked before the block is written, so a cut-off block changes nothing, though blocks
        // before it are already in memory.
        if (rest.size() < kHeader + length) return base::fail(err, "truncated /CMD block");
        u16 address = base::load_le<u16>(rest, 2);
        // Goes through `write_mem`, so bytes aimed at the ROM or at RAM that is not fitted are
        // dropped.
        for (const u8 byte : rest.subspan(kHeader, length)) write_mem(address++, byte);
        rest = rest.subspan(kHeader + length);
    }
    // Loading stops at the first record of another type. If nothing was consumed, the file began
    // with such a record or was shorter than a header.
    if (rest.size() == file.size()) return base::fail(err, "no loadable /CMD blocks found");
    status = "/CMD loaded into RAM (needs your ROM/OS to run): " + path;
    return true;
}

void Trs80Machine::switch_model() {
    if (powered) {
        status = "power off to change model";
    } else {
        model = is_model1() ? 3 : 1;
        status = base::format("Model %d", model);
    }
}

void Trs80Machine::reset() {
    std::ranges::fill(ram, 0);
    video.fill(' ');
    keys = {};
    // Status bits are active low: all ones means that nothing is pending.
    irq_status = 0xFF;
    irq_mask = nmi_mask = 0;
    // Zero tells `run_cycles` to start a fresh timer period from the cycle count it finds.
    next_tick = 0;
    cpu.reset();
    fdc.reset();
}

void Trs80Machine::run_frame() { run_cycles(frame_budget(clock_hz() / kFramesPerSecond)); }

void Trs80Machine::run_cycles(u64 n) {
    if (!powered) return;
    const u64 target = cpu.cycles + n;
    // Thirty ticks against sixty frames a second: the timer falls due once in two frames.
    const int period = clock_hz() / kTicksPerSecond;
    if (next_tick == 0) next_tick = cpu.cycles + period;
    while (cpu.cycles < target) {
        cpu.step();
        if (fdc.intrq) poll_disk_nmi();
        if (cpu.cycles >= next_tick) {
            // Counts on from the due time, not from `cpu.cycles`, so the cycles by which an
            // instruction overshoots do not add up to a slow clock.
            next_tick += period;
            tick();
        }
    }
}

// The ROM's boot loader polls the controller. Only a system that runs in RAM wants to be told.
void Trs80Machine::poll_disk_nmi() {
    // A request that cannot be delivered yet stays set and is tried again after the next
    // instruction, until a status read or a new command clears it.
    if (demo || !(nmi_mask & kDiskNmiBit) || cpu.pc < kRam) return;
    fdc.intrq = false;
    cpu.nmi();
}

void Trs80Machine::tick() {
    // The ROM's handler goes on through RAM, which is not safe until a jump has been put there.
    constexpr u16 kInterruptVector = 0x4012;
    constexpr u8 kJump = 0xC3;
    // The bit falls even when the interrupt is masked, so a program that polls the port can still
    // see the tick.
    irq_status &= ~kTimerBit;
    if (irq_mask & kTimerBit && read_mem(kInterruptVector) == kJump) cpu.irq(kOpenBus);
}

bool Trs80Machine::types(char c) const {
    return panel::has_key(kKeyLayout, panel::key_for(kShiftedSymbols, c));
}

void Trs80Machine::set_key_ascii(char c, bool down) {
    // Capitals and shifted symbols press SHIFT along with their key: '!' is SHIFT with '1'.
    if (panel::shifted_key(kShiftedSymbols, c) || c != base::to_lower(c)) keys.set(kShiftKey, down);
    keys.set(kKeyLayout, panel::key_for(kShiftedSymbols, c), down);
}

Trs80Machine::Screen Trs80Machine::screen() const {
    Screen cells;
    for (int i = 0; const u8 byte : video) {
        Trs80Cell& cell = cells[i / kColumns][i % kColumns];
        // Only the low six bits choose blocks, so 0xC1 looks the same as 0x81: just the top left
        // block.
        if (byte & 0x80) {
            cell = {.ch = '#', .graphic = true, .blocks = static_cast<u8>(byte & 0x3F)};
        } else if (byte >= ' ' && byte <= '~') {
            cell.ch = is_model1() ? base::to_upper(byte) : byte;  // it has no lower case
        }
        ++i;
    }
    return cells;
}

u8 Trs80Machine::read_mem(u16 address) {
    // The tests depend on their order. Once RAM and ROM are ruled out, each remaining area needs
    // only its lower bound, from video down to the controller's window.
    if (address >= kRam) return ram[address - kRam];
    if (address < rom_end()) return rom[address];
    if (address >= kVideo) return video[address - kVideo];
    // Each set bit of the low byte asks for one row of the matrix: 0x3840 has bit 6 set and reads
    // the row with Return.
    if (address >= kKeyboard) return keys.read(base::low_byte(address));
    return in_fdc_window(address) ? fdc.read_reg(address & 3) : kOpenBus;
}

void Trs80Machine::write_mem(u16 address, u8 value) {
    if (address >= kRam) {
        // With 16K fitted, 0x7FFF is kilobyte 15 and is written; 0x8000 is kilobyte 16 and is
        // dropped. Reads there find the zeros left by `reset`.
        if ((address - kRam) / 1024 < ram_kb) ram[address - kRam] = value;
    } else if (address >= kVideo) {
        video[address - kVideo] = value;
    } else if (in_fdc_window(address)) {
        fdc.write_reg(address & 3, value);
    }
}

u8 Trs80Machine::read_port(u16 port) {
    // `value` is a copy made before the timer bit is set again, so the program still reads the
    // pending bit as 0 in the very read that acknowledges it.
    const auto acknowledge_timer = [this](u8 value) {
        irq_status |= kTimerBit;
        return value;
    };
    switch (base::low_byte(port)) {
    case irq_port: return acknowledge_timer(irq_status);
    case nmi_port: return nmi_mask;
    case options_port: return acknowledge_timer(port_ec);
    case drive_select_port: return fdc.drive_select;
    case cassette_port: return port_ff;
    default: return is_fdc_port(port) ? fdc.read_reg(port & 3) : kOpenBus;
    }
}

void Trs80Machine::write_port(u16 port, u8 value) {
    switch (base::low_byte(port)) {
    case irq_port: irq_mask = value; break;
    case nmi_port: nmi_mask = value; break;
    case options_port: port_ec = value; break;
    case drive_select_port: fdc.drive_select = value; break;
    case cassette_port:
        port_ff = value;
        // The byte is kept whole for reading back, while bit 3 alone switches the display between
        // 64 and 32 columns.
        wide = value & kWideBit;
        break;
    default:
        if (is_fdc_port(port)) fdc.write_reg(port & 3, value);
    }
}

}  // namespace trs80
