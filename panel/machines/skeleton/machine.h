// The skeleton machine: a processor, RAM, a ROM and one picture decoder.
//
// It has no devices and raises no interrupts, so a maker's ROM runs but does not boot. Without a
// ROM the processor rests, and a console on the host shows a banner and echoes the keys.
#pragma once

#include "panel/contract/byte_queue.h"
#include "panel/contract/machine.h"
#include "panel/machines/skeleton/console.h"
#include "panel/machines/skeleton/model.h"

namespace skeleton {

class Machine : public panel::MachineBase {
public:
    int ram_kb;
    Bytes ram;
    Bytes video_ram;
    Bytes rom;
    bool overlay_off = false;
    Console console;
    panel::ByteQueue<> key_queue;
    u64 frame_count = 0;  ///< since the last reset
    u64 step_count = 0;   ///< likewise

    virtual ~Machine() = default;

    /// An inserted ROM stays in memory and keeps its name.
    void use_demo_firmware();
    /// Where there is none to be found, falls back on the demo firmware.
    bool use_bundled_rom(std::string& err);
    bool insert_rom_file(const std::string& path, std::string& err);
    bool insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err);
    void cycle_ram();

    void power_on();
    void reset();
    void run_frame();

    /// Typed characters wait in `key_queue`, so a stroke need only last a frame.
    static constexpr panel::KeyTiming key_timing{.hold = 1, .release = 1};

    /// The console takes what it can show, and a ROM through its key port any ASCII character.
    bool types(char c) const {
        return runs_rom() && model_.key_port ? static_cast<unsigned char>(c) < 0x80
                                             : Console::takes(c);
    }
    void set_key_ascii(char c, bool down);
    void all_keys_up() {}
    /// Whether the console, or a ROM through its key port, has taken every typed character. A ROM
    /// on a machine without one never will.
    bool keys_seen() const { return key_queue.empty() || (runs_rom() && !model_.key_port); }

    ScreenFrame frame() const;
    std::string screen_text() const;

    u8 mem_read(u32 address) const;
    void mem_write(u32 address, u8 value);
    virtual u32 cpu_pc() const = 0;

protected:
    explicit Machine(const Model& model);

    template <class Cpu>
    void attach(Cpu& cpu) {
        cpu.read = [this](u32 address) { return mem_read(address); };
        cpu.write = [this](u32 address, u8 value) { mem_write(address, value); };
    }

    /// Makes one step at least, even of a core that has halted.
    template <class Cpu>
    void step_until_halted(Cpu& cpu, int budget) {
        do {
            cpu.step();
            ++step_count;
        } while (!cpu.halted && --budget > 0);
    }

private:
    /// Puts the processor at the start of the ROM.
    virtual void reset_cpu() = 0;
    /// Executes up to `budget` instructions.
    virtual void run_cpu(int budget) = 0;
    virtual bool cpu_halted() const = 0;

    bool runs_rom() const { return !demo && !rom.empty(); }
    bool under_overlay(u32 address) const {
        return model_.map.boot_overlay && address < rom.size();
    }
    void write_banner();
    ByteView picture_bytes() const;

    const Model model_;
};

// An address below a store's start wraps round to an offset far beyond its end.
inline u8 Machine::mem_read(u32 address) const {
    const MemoryMap& map = model_.map;
    address &= map.address_mask;
    if (const u32 offset = address - map.rom; offset < rom.size()) return rom[offset];
    if (!overlay_off && under_overlay(address)) return rom[address];
    if (const u32 offset = address - map.ram; offset < ram.size()) return ram[offset];
    if (const u32 offset = address - map.video_ram; offset < video_ram.size()) {
        return video_ram[offset];
    }
    return map.devices.contains(address) ? 0x00 : 0xFF;
}

inline void Machine::mem_write(u32 address, u8 value) {
    const MemoryMap& map = model_.map;
    address &= map.address_mask;
    if (under_overlay(address)) overlay_off = true;
    if (address - map.ram < ram.size()) {
        ram[address - map.ram] = value;
    } else if (address - map.video_ram < video_ram.size()) {
        video_ram[address - map.video_ram] = value;
    }
}

}  // namespace skeleton
