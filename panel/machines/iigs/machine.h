// The Apple IIGS as a skeleton: a 65C816, RAM, a ROM from bank $FC up, and the 320x200 super
// hi-res screen in a fixed palette.
#pragma once

#include "panel/cores/wdc65816/cpu.h"
#include "panel/machines/skeleton/machine.h"

namespace iigs {

class Machine : public skeleton::Machine {
public:
    wdc65816::Cpu65c816 cpu;

    Machine();
    u32 cpu_pc() const override { return cpu.pbr << 16 | cpu.pc; }

private:
    void reset_cpu() override;
    void run_cpu(int budget) override { step_until_halted(cpu, budget); }
    bool cpu_halted() const override { return cpu.halted; }
};

}  // namespace iigs
