// What the five machines that run real firmware on emulated devices have in common: ROM sockets,
// the search for a free ROM, the disk ports and a RAM button with two sizes.
//
// A machine derives from `device::Machine<itself>`, hands over its `Model`, and supplies `cpu`,
// `reset`, `run_frame`, its keyboard, its picture and its screen text.
#pragma once

#include <span>
#include <string>

#include "panel/contract/disk_ports.h"
#include "panel/contract/machine.h"

namespace device {

/// What a read finds where nothing answers, and what an empty ROM socket holds.
inline constexpr u8 kOpenBus = 0xFF;

struct FreeFirmware {
    const char* file;
    const char* basic_file = nullptr;  ///< taken along when it lies beside `file` and fits
    const char* name;
    const char* not_found;
};

struct Demo {
    const char* name;
    const char* status;
};

inline constexpr Demo kDemoText{"built-in demo (ours)", "demo"};
inline constexpr Demo kDemoPattern{"built-in demo pattern (ours)", "demo pattern"};

struct Model {
    const char* program;  ///< also the name of its directory in /usr/share
    const char* disk_tag;
    int ram_kb;
    int other_ram_kb;
    const char* rom_size_message;
    bool rom_at_end = false;  ///< a short image goes to the top of its area, where the 8088 starts
    FreeFirmware free_firmware;
    Demo demo;
};

/// The members that need to know neither the machine nor its processor.
class Board : public panel::MachineBase {
public:
    panel::DiskPorts disk_ports;
    int ram_kb;
    u64 frame_count = 0;

    void use_demo_firmware();
    bool use_bundled_rom(std::string& err);
    bool insert_rom_file(const std::string& path, std::string& err);
    bool insert_rom_bytes(ByteView bytes, const std::string& name, std::string& err);
    /// Changes `ram_kb` and nothing else.
    void cycle_ram();

protected:
    explicit Board(const Model& model);

    /// For the machine's constructor: names its ROM areas, and empties them. Their sizes are the
    /// limits for images.
    void fit_rom_areas(std::span<u8> rom, std::span<u8> basic = {});
    void switch_on();

    // Both take any port, so that they can be the last case of a decoder.
    u8 read_disk_port(unsigned port) {
        return port == panel::DiskPorts::data_port ? disk_ports.read_data() : kOpenBus;
    }
    void write_disk_port(unsigned port, u8 value) {
        if (panel::DiskPorts::decodes(port)) disk_ports.write(disk, static_cast<u8>(port), value);
    }

private:
    void load_basic(const std::string& path);

    const Model& model_;
    std::span<u8> rom_area_;
    std::span<u8> basic_area_;
};

template <class Self>
class Machine : public Board {
public:
    void power_on() {
        self().reset();
        switch_on();
    }

    /// Whole instructions, until at least `count` cycles have passed.
    void run_cycles(int count) {
        auto& cpu = self().cpu;
        const u64 target = cpu.cycles + count;
        while (cpu.cycles < target) cpu.step();
    }

protected:
    explicit Machine(const Model& model) : Board(model) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace device
