#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/atari6502/cpu.h"
#include "single/cores/nmos6502/cpu.h"
#include "single/cores/small6502/cpu.h"

namespace {

constexpr u16 kOrigin = 0x0200;

constexpr void mixed_loop(base::Assembler& a) {
    a.origin(kOrigin);
    a.label("start");
    a(0xA2, 0x00);  // ldx  #0
    a.label("next");
    a(0xBD, a.le16(0x1000));   // lda  $1000,x
    a(0x18);                   // clc
    a(0x65, 0x10);             // adc  $10
    a(0x9D, a.le16(0x1100));   // sta  $1100,x
    a(0x51, 0x20);             // eor  ($20),y
    a(0x0A);                   // asl  a
    a(0x20, a.le16("count"));  // jsr  count
    a(0xE8);                   // inx
    a(0xE0, 0xC8);             // cpx  #200
    a(0xD0, a.rel8("next"));   // bne  next
    a(0x4C, a.le16("start"));  // jmp  start
    a.label("count");
    a(0x48);        // pha
    a(0xE6, 0x10);  // inc  $10
    a(0x68);        // pla
    a(0xA8);        // tay
    a(0x60);        // rts
}

template <class Cpu>
void core(benchmark::State& state) {
    Cpu cpu;
    cpu.pc = kOrigin;
    bench::run_core(state, cpu, base::assemble<mixed_loop>(), kOrigin);
}

BENCHMARK(core<cpu6502::nmos::Cpu>)->Name("core/nmos6502");
BENCHMARK(core<cpu6502::subset::Cpu>)->Name("core/small6502");
BENCHMARK(core<atari6502::Cpu6502>)->Name("core/atari6502");

}  // namespace
