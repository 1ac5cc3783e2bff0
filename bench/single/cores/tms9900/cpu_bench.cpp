#include "base/assembler.h"
#include "bench/support/measure.h"
#include "single/cores/tms9900/cpu.h"

namespace {

constexpr void checksum(base::Assembler& a) {
    a(a.be16(0xA0B1));  // a    *r1+,r2
    a(a.be16(0x0B12));  // src  r2,1
    a(a.be16(0x05C3));  // dec  r3
    a(0x16, -4);        // jne  to the start
    a(0x10, -5);        // jmp  to the start
}

void core(benchmark::State& state) {
    cpu9900::Cpu cpu{.wp = 0x83E0};
    bench::run_core(state, cpu, base::assemble<checksum>());
}
BENCHMARK(core)->Name("core/tms9900");

}  // namespace
