// The skeleton machine with a 68000: five machines that differ only in their `Model`.
#pragma once

#include "panel/cores/m68000/cpu.h"
#include "panel/machines/skeleton/machine.h"

namespace skeleton {

class Machine68000 : public Machine {
public:
    m68000::Cpu68000 cpu;

    u32 cpu_pc() const override { return cpu.pc; }

protected:
    explicit Machine68000(const Model& model);

private:
    void reset_cpu() override;
    void run_cpu(int budget) override;
    bool cpu_halted() const override { return cpu.halted; }

    u32 reset_vector(u32 address) const;
};

}  // namespace skeleton
