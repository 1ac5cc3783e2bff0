#include "panel/machines/skeleton/m68000/machine.h"

namespace skeleton {

Machine68000::Machine68000(const Model& model) : Machine(model) { attach(cpu); }

void Machine68000::reset_cpu() {
    static_cast<m68000::Registers&>(cpu) = {};
    cpu.a[7] = cpu.ssp = reset_vector(0);
    cpu.pc = reset_vector(4);
}

// A ROM long enough to hold both vectors supplies them, even where it does not show at 0.
u32 Machine68000::reset_vector(u32 address) const {
    u32 value = 0;
    for (u32 at = address; at < address + 4; ++at) {
        value = value << 8 | (rom.size() >= 8 ? rom[at] : mem_read(at));
    }
    return value;
}

// The step count stands still once the processor has halted.
void Machine68000::run_cpu(int budget) {
    if (!cpu.halted) step_until_halted(cpu, budget);
}

}  // namespace skeleton
