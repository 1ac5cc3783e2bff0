// The Osborne 1 as a skeleton: a Z80, 64K of RAM and a boot ROM laid over its first 4K.
//
// Its ports are our own: $01 hands over typed keys and $D0 to $D3 reach the disk. There is no video
// decoder, so the console stays on the screen while a ROM runs.
#pragma once

#include "panel/contract/disk_ports.h"
#include "panel/cores/z80/cpu.h"
#include "panel/machines/skeleton/machine.h"

namespace osborne {

class Machine : public skeleton::Machine {
public:
    z80::Z80 cpu;
    panel::DiskPorts disk_ports;

    Machine();
    u32 cpu_pc() const override { return cpu.pc; }

private:
    void reset_cpu() override { cpu.reset(); }
    void run_cpu(int budget) override { step_until_halted(cpu, budget); }
    bool cpu_halted() const override { return cpu.halted; }

    u8 port_in(u8 port);
    void port_out(u8 port, u8 value);
};

}  // namespace osborne
