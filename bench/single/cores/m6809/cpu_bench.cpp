/*
 * Times the 6809 core alone, with no machine around it, on an endless checksum loop in flat
 * memory.
 */
#include "base/assembler.h"
#include "bench/support/measure.h"
#include "single/cores/m6809/cpu.h"

namespace {

constexpr void checksum(base::Assembler& a) {
    a.label("start");
    a(0x8E, a.be16(0x2000));  // ldx  #$2000
    a.label("next");
    a(0xAB, 0x80);             // adda ,x+
    a(0x49);                   // rola
    a(0x97, 0x80);             // sta  <$80
    a(0x5A);                   // decb
    // b is never loaded: after the first round it starts from 0 and wraps, giving 256 passes over
    // $2000 to $20FF.
    a(0x26, a.rel8("next"));   // bne  next
    a(0x20, a.rel8("start"));  // bra  start
}

void core(benchmark::State& state) {
    cpu6809::Cpu cpu;
    bench::run_core(state, cpu, base::assemble<checksum>());
}
BENCHMARK(core)->Name("core/m6809");

}  // namespace
