// The Archimedes A3000 as a skeleton: an ARM2 on a 26-bit bus, RAM that no MEMC remaps, a ROM at
// $3400000 and a 640x256 screen in a fixed palette.
#pragma once

#include "panel/cores/arm2/cpu.h"
#include "panel/machines/skeleton/machine.h"

namespace archimedes {

class Machine : public skeleton::Machine {
public:
    arm2::CpuArm cpu;

    Machine();
    u32 cpu_pc() const override { return cpu.r[arm2::kPc]; }

private:
    void reset_cpu() override;
    void run_cpu(int budget) override { step_until_halted(cpu, budget); }
    bool cpu_halted() const override { return cpu.halted; }
};

}  // namespace archimedes
