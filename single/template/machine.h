// A second-generation machine: a computer with a processor on its bus.
#pragma once

#include <concepts>

#include "base/bits.h"
#include "single/template/computer.h"

namespace gen2 {

template <class Cpu>
concept Processor = requires(Cpu cpu) {
    cpu.reset();
    cpu.step();
    { cpu.cycles } -> std::convertible_to<u64>;
};

template <Processor Cpu, const Profile& kValues>
class Machine final : public Computer {
public:
    static constexpr const Profile& kProfile = kValues;

    Machine() : Computer(kProfile) { bind_bus(); }

    u64 cycles() const override { return cpu.cycles; }

    Cpu cpu;

private:
    void bind_bus() {
        bind_reads();
        cpu.write = [this](u16 addr, u8 value) { write(addr, value); };
        if constexpr (requires { cpu.out; }) {
            cpu.in = [](u16) { return 0xFF; };
            cpu.out = [this](u16 port, u8 value) {
                ram[base::make_word(kProfile.port_page, port)] = value;
            };
        }
    }

    /// ROMs come and go only while the power is off, so a power-on is soon enough to look.
    void bind_reads() {
        if (no_rom()) {
            cpu.read = [this](u16 addr) { return ram[addr]; };
        } else {
            cpu.read = [this](u16 addr) { return read(addr); };
        }
    }

    void reset_cpu() override {
        bind_reads();
        cpu.reset();
    }

    void run_cpu(u32 cycle_budget) override {
        const u64 target = cpu.cycles + cycle_budget;
        const u64 limit = repetitions() + kMostStepsPerFrame;
        for (u64 steps = 0; cpu.cycles < target && steps + repetitions() < limit; ++steps) {
            cpu.step();
        }
    }

    /// Each byte of a block instruction counts as a step. It costs no cycles, so a loop around a
    /// long block would otherwise make a frame last for minutes.
    u64 repetitions() const {
        if constexpr (requires { cpu.repetitions; }) return cpu.repetitions;
        return 0;
    }
};

}  // namespace gen2
