#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/wdc65816/cpu.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.origin(0x8000);
    a(0x18);        // clc
    a(0xFB);        // xce
    a(0xC2, 0x30);  // rep  #$30
    a.label("start");
    a(0xA2, a.le16(200));  // ldx  #200
    a.label("next");
    a(0xBD, a.le16(0x4000));   // lda  $4000,x
    a(0x18);                   // clc
    a(0x65, 0x10);             // adc  $10
    a(0x49, a.le16(0x5A5A));   // eor  #$5A5A
    a(0x9D, a.le16(0x5000));   // sta  $5000,x
    a(0x20, a.le16("fold"));   // jsr  fold
    a(0xC8);                   // iny
    a(0xCA);                   // dex
    a(0xD0, a.rel8("next"));   // bne  next
    a(0x80, a.rel8("start"));  // bra  start
    a.label("fold");
    a(0x48);        // pha
    a(0xE2, 0x20);  // sep  #$20
    a(0x4A);        // lsr  a
    a(0xE6, 0x10);  // inc  $10
    a(0xC2, 0x20);  // rep  #$20
    a(0x68);        // pla
    a(0x60);        // rts
}

void core(benchmark::State& state) {
    wdc65816::Cpu65c816 cpu;
    cpu.pc = 0x8000;
    bench::run_core(state, cpu, base::assemble<mixed_loop>(), cpu.pc);
    if (cpu.halted) state.SkipWithError("left the loop");
}
BENCHMARK(core)->Name("core/wdc65816");

}  // namespace
