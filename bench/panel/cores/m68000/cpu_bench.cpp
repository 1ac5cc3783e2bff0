#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/m68000/cpu.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.label("start");
    a(0x41, 0xF8, a.be16(0x4000));  // lea    $4000.w,a0
    a(0x43, 0xF8, a.be16(0x5000));  // lea    $5000.w,a1
    a(0x7E, 100);                   // moveq  #100,d7
    a.label("next");
    a(0x30, 0x18);                  // move.w (a0)+,d0
    a(0xD2, 0x80);                  // add.l  d0,d1
    a(0x0A, 0x41, a.be16(0x5A5A));  // eori.w #$5A5A,d1
    a(0x12, 0xC1);                  // move.b d1,(a1)+
    a(0xB2, 0x40);                  // cmp.w  d0,d1
    a(0x61, a.rel8("fold"));        // bsr.s  fold
    a(0x52, 0x82);                  // addq.l #1,d2
    a(0x53, 0x47);                  // subq.w #1,d7
    a(0x66, a.rel8("next"));        // bne.s  next
    a(0x60, a.rel8("start"));       // bra.s  start
    a.label("fold");
    a(0x26, 0x01);             // move.l d1,d3
    a(0xE6, 0x8B);             // lsr.l  #3,d3
    a(0xC6, 0x42);             // and.w  d2,d3
    a(0x31, 0x43, a.be16(4));  // move.w d3,4(a0)
    a(0x48, 0x43);             // swap   d3
    a(0x4E, 0x75);             // rts
}

void core(benchmark::State& state) {
    m68000::Cpu68000 cpu;
    cpu.a[7] = 0xF000;
    bench::run_core(state, cpu, base::assemble<mixed_loop>());
    if (cpu.exceptions) state.SkipWithError("left the loop");
}
BENCHMARK(core)->Name("core/m68000");

}  // namespace
