#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/cores/i8088/cpu.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.label("start");
    a(0xBC, a.le16(0xF000));  // mov  sp,$F000
    a(0xBE, a.le16(0x4000));  // mov  si,$4000
    a(0xBF, a.le16(0x5000));  // mov  di,$5000
    a(0xB9, a.le16(200));     // mov  cx,200
    a.label("next");
    a(0xAD);                  // lodsw
    a(0x01, 0xD8);            // add  ax,bx
    a(0x34, 0x5A);            // xor  al,$5A
    a(0x26, 0x89, 0x45, 2);   // mov  es:[di+2],ax
    a(0x47);                  // inc  di
    a(0x83, 0xF9, 100);       // cmp  cx,100
    a(0x72, a.rel8("skip"));  // jb   skip
    a(0xE8, a.le16(4));       // call fold
    a.label("skip");
    a(0xE2, a.rel8("next"));   // loop next
    a(0xEB, a.rel8("start"));  // jmp  start
    a.label("fold");
    a(0x51);        // push cx
    a(0xD1, 0xE8);  // shr  ax,1
    a(0x8B, 0xD8);  // mov  bx,ax
    a(0x02, 0x1C);  // add  bl,[si]
    a(0x59);        // pop  cx
    a(0xC3);        // ret
}

void core(benchmark::State& state) {
    i8088::Cpu8088 cpu;
    bench::run_core<20>(state, cpu, base::assemble<mixed_loop>());
}
BENCHMARK(core)->Name("core/i8088");

}  // namespace
