#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/z80/cpu.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.label("start");
    a(0x31, a.le16(0xF000));        // ld   sp,$F000
    a(0x21, a.le16(0x4000));        // ld   hl,$4000
    a(0x11, a.le16(0x5000));        // ld   de,$5000
    a(0xDD, 0x21, a.le16(0x6000));  // ld   ix,$6000
    a(0x06, 200);                   // ld   b,200
    a.label("next");
    a(0x7E);                   // ld   a,(hl)
    a(0x81);                   // add  a,c
    a(0xEE, 0x5A);             // xor  $5A
    a(0x12);                   // ld   (de),a
    a(0x23);                   // inc  hl
    a(0x13);                   // inc  de
    a(0xB7);                   // or   a
    a(0xCD, a.le16("fold"));   // call fold
    a(0x0C);                   // inc  c
    a(0x10, a.rel8("next"));   // djnz next
    a(0xC3, a.le16("start"));  // jp   start
    a.label("fold");
    a(0xC5);           // push bc
    a(0x4F);           // ld   c,a
    a(0xCB, 0x39);     // srl  c
    a(0xDD, 0x71, 4);  // ld   (ix+4),c
    a(0xC1);           // pop  bc
    a(0xC9);           // ret
}

void core(benchmark::State& state) {
    z80::Z80 cpu;
    bench::run_core(state, cpu, base::assemble<mixed_loop>());
}
BENCHMARK(core)->Name("core/z80");

}  // namespace
