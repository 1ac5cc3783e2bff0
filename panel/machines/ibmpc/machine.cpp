#include "panel/machines/ibmpc/machine.h"

#include <algorithm>

#include "base/text.h"

namespace ibmpc {
namespace {

constexpr u32 kCgaBase = 0xB8000;
constexpr u32 kBiosBase = 0xF0000;

enum Port : u16 {
    pic_command = 0x20,
    pic_mask,
    pit_channel_0 = 0x40,
    pit_channel_1,
    pit_channel_2,
    pit_control,
    ppi_a = 0x60,
    ppi_b,
    ppi_c,
    keyboard_status = 0x64,
    crtc_address = 0x3D4,
    crtc_data,
    mode_control = 0x3D8,
    color_select,
    cga_status,
    fdc_output = 0x3F2,
    fdc_status = 0x3F4,
    fdc_data,
};

constexpr bool is_dma(u16 port) { return port < 0x10; }
constexpr bool is_dma_page(u16 port) { return port >= 0x80 && port < 0x90; }

constexpr u64 kMostSteps = 2'000'000;

/// The millisecond that a scan code spends on the keyboard's cable.
constexpr int kScanCodeCycles = 4770;

constexpr u8 kWhiteOnBlue = 0x1F, kYellowOnBlue = 0x1E;

}  // namespace

Machine::Machine() : device::Machine<Machine>(kModel) {
    fit_rom_areas(bios);
    cpu.read = [this](u32 address) { return read_mem(address); };
    cpu.write = [this](u32 address, u8 value) { write_mem(address, value); };
    cpu.in = [this](u16 port) { return read_port(port); };
    cpu.out = [this](u16 port, u8 value) { write_port(port, value); };
}

u8 Machine::read_mem(u32 address) const {
    address &= i8088::kAddressMask;
    if (address < kRamSize) return ram[address];
    if (address >= kBiosBase) return bios[address % bios.size()];
    if (address - kCgaBase < video.cga_ram.size()) return video.cga_ram[address - kCgaBase];
    return device::kOpenBus;
}

void Machine::write_mem(u32 address, u8 value) {
    address &= i8088::kAddressMask;
    if (address < kRamSize) {
        ram[address] = value;
    } else if (address - kCgaBase < video.cga_ram.size()) {
        video.cga_ram[address - kCgaBase] = value;
    }
}

u8 Machine::read_port(u16 port) {
    if (is_dma(port)) return dma.read(port, cpu.cycles);
    if (is_dma_page(port)) return dma.dma_page[port & 7];
    switch (port) {
    case pic_command: return interrupts.read_status();
    case pic_mask: return interrupts.pic_imr;
    case pit_channel_0:
    case pit_channel_1:
    case pit_channel_2: return timer.read_count(port - pit_channel_0, cpu.cycles);
    case pit_control: return 0;
    case ppi_a: return ppi.read_port_a();
    case ppi_b: return ppi.ppi_port_b;
    case ppi_c: return ppi.read_port_c();
    case keyboard_status: return ppi.keyboard_status();
    case crtc_data: return video.read_crtc();
    case cga_status: return Cga::status(cpu.cycles);
    case fdc_status: return floppy.main_status();
    case fdc_data: return floppy.read_data();
    default: return read_disk_port(port);
    }
}

void Machine::write_port(u16 port, u8 value) {
    switch (port) {
    case pic_command: write_pic_command(value); break;
    case pic_mask: write_pic_mask(value); break;
    case pit_control: timer.write_control(value, cpu.cycles); break;
    case ppi_b:
        ppi.write_port_b(value);
        announce_scan_code();
        break;
    case crtc_address: video.crtc_index = value; break;
    case crtc_data: video.write_crtc(value); break;
    case mode_control: video.cga_mode = value; break;
    case color_select: video.cga_color = value; break;
    case fdc_output:
        floppy.write_dor(value);
        announce_floppy();
        break;
    case fdc_data:
        floppy.write_data(value);
        announce_floppy();
        break;
    default:
        if (is_dma(port)) dma.write(port, value, cpu.cycles);
        if (is_dma_page(port)) dma.dma_page[port & 7] = value;
        write_disk_port(port, value);
    }
}

void Machine::write_pic_command(u8 value) {
    interrupts.write_command(value);
    // A BIOS that sets the controller up is starting over, and will test its devices again.
    if (Pic::is_icw1(value)) {
        take_back_request();
        ppi.kbd_reset_done = false;
        floppy.reset();
    }
}

/// A request that the new mask shuts out no longer reaches the processor. A BIOS that restarts
/// masks everything before it sets up its vectors, and the last tick must not find the old ones.
void Machine::write_pic_mask(u8 value) {
    interrupts.pic_imr = value;
    const int irq = cpu.interrupt_vector - vector_of(timer_irq);
    if (cpu.interrupt_pending && irq >= 0 && irq < 8 && interrupts.masks(static_cast<Irq>(irq))) {
        take_back_request();
    }
}

void Machine::reset() {
    std::ranges::fill(ram, 0);
    video.reset();
    interrupts = {};
    ppi = {};
    dma.reset();
    floppy.reset();
    cpu.reset();
    frame_count = next_code_due_ = 0;
    if (demo) {
        video.print(std::string(80 * 25, ' '), kWhiteOnBlue);
        video.print("IBM PC 5150-STYLE DEMO - CGA 80X25 TEXT", kYellowOnBlue);
        cpu.halted = true;
    }
}

void Machine::run_cycles(int count) {
    const u64 target = cpu.cycles + count;
    // Each element of a REP counts as a step. It costs no cycles, so a loop around a long one
    // would otherwise make a frame last for many seconds.
    const u64 limit = cpu.repetitions + kMostSteps;
    for (u64 steps = 0; cpu.cycles < target && steps + cpu.repetitions < limit; ++steps) {
        if (!ppi.key_queue.empty()) announce_scan_code();
        if (floppy.fdc_interrupt) announce_floppy();
        cpu.step();
    }
    cpu.cycles = std::max(cpu.cycles, target);
}

void Machine::run_frame() {
    if (!powered) return;
    run_cycles(frame_budget(kFrameCycles));
    tick();
    ++frame_count;
}

void Machine::set_key_ascii(char c, bool down) {
    ppi.set_key_ascii(c, down);
    announce_scan_code();
}

// A key that came while port B holds the keyboard clear, or while the processor keeps out the
// interrupt that the controller would pass, would have to wait; so the next does not go down then.
// A BIOS does both after it resets the keyboard, while it reads port $60 to make sure that no key
// is stuck, and would take one that came for stuck. One that reads the port with the interrupt
// masked still takes each key at once. Nothing at all reads the keys of a processor halted with
// its interrupts off, as the demo's is, so there is nothing to wait for.
bool Machine::keys_seen() const {
    const bool interrupts_on = cpu.flags & i8088::interrupt_enable;
    if (cpu.halted && !interrupts_on) return true;
    const bool shut_out = !interrupts.masks(keyboard_irq) && !interrupts_on;
    return ppi.keys_seen() && !ppi.held_clear() && !shut_out;
}

std::string Machine::screen_text() const {
    return base::format("PC5150 mode=%02x frames=%llu cs:ip=%04x:%04x rom=%s\n", video.cga_mode,
                        frame_count, cpu.segs[i8088::cs], cpu.ip, rom_name.c_str()) +
           video.text();
}

void Machine::raise(Irq irq) {
    cpu.interrupt_pending = true;
    cpu.interrupt_vector = vector_of(irq);
}

/// The processor holds only one request, so each scan code waits its turn. The pause after the
/// last request lets that handler finish: one entered inside it would put the keys out of order.
void Machine::announce_scan_code() {
    if (cpu.interrupt_pending) {
        next_code_due_ = cpu.cycles + kScanCodeCycles;
    } else if (ppi.owes_interrupt() && cpu.cycles >= next_code_due_ &&
               !interrupts.masks(keyboard_irq)) {
        raise(keyboard_irq);
        ++ppi.codes_announced;
        next_code_due_ = cpu.cycles + kScanCodeCycles;
    }
}

/// The controller keeps asking until the processor has the request.
void Machine::announce_floppy() {
    if (floppy.fdc_interrupt && !cpu.interrupt_pending && !interrupts.masks(floppy_irq)) {
        raise(floppy_irq);
        floppy.fdc_interrupt = false;
    }
}

/// Its device will ask again; a tick is simply missed.
void Machine::take_back_request() {
    if (!cpu.interrupt_pending) return;
    cpu.interrupt_pending = false;
    const u8 vector = cpu.interrupt_vector;
    if (vector == vector_of(keyboard_irq) && ppi.codes_announced > 0) --ppi.codes_announced;
    if (vector == vector_of(floppy_irq)) floppy.fdc_interrupt = true;
}

void Machine::tick() {
    if (interrupts.masks(timer_irq)) return;
    // The timer has priority. A request that it displaces will be made again.
    take_back_request();
    raise(timer_irq);
}

}  // namespace ibmpc
