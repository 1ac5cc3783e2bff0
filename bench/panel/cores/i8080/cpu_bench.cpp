#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/i8080/cpu.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.label("start");
    a(0x31, a.le16(0xF000));  // lxi  sp,$F000
    a(0x21, a.le16(0x4000));  // lxi  h,$4000
    a(0x11, a.le16(0x5000));  // lxi  d,$5000
    a(0x06, 200);             // mvi  b,200
    a.label("next");
    a(0x7E);                   // mov  a,m
    a(0x81);                   // add  c
    a(0xEE, 0x5A);             // xri  $5A
    a(0x12);                   // stax d
    a(0x23);                   // inx  h
    a(0x13);                   // inx  d
    a(0xCD, a.le16("fold"));   // call fold
    a(0x0C);                   // inr  c
    a(0x05);                   // dcr  b
    a(0xC2, a.le16("next"));   // jnz  next
    a(0xC3, a.le16("start"));  // jmp  start
    a.label("fold");
    a(0xC5);  // push b
    a(0x1F);  // rar
    a(0x4F);  // mov  c,a
    a(0xB9);  // cmp  c
    a(0xC1);  // pop  b
    a(0xC9);  // ret
}

void core(benchmark::State& state) {
    i8080::Cpu8080 cpu;
    bench::run_core(state, cpu, base::assemble<mixed_loop>());
}
BENCHMARK(core)->Name("core/i8080");

}  // namespace
