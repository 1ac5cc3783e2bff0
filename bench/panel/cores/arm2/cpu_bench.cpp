#include "base/bits.h"
#include "bench/support/measure.h"
#include "panel/cores/arm2/cpu.h"

namespace {

constexpr u32 kMixedLoop[] = {
    0xE3A00901,  // start: mov   r0,#0x4000
    0xE3A01A05,  //        mov   r1,#0x5000
    0xE3A07064,  //        mov   r7,#100
    0xE4902004,  // next:  ldr   r2,[r0],#4
    0xE0833002,  //        add   r3,r3,r2
    0xE223305A,  //        eor   r3,r3,#0x5A
    0xE4C13001,  //        strb  r3,[r1],#1
    0xE1530002,  //        cmp   r3,r2
    0x02844001,  //        addeq r4,r4,#1
    0xEB000002,  //        bl    fold
    0xE2577001,  //        subs  r7,r7,#1
    0x1AFFFFF6,  //        bne   next
    0xEAFFFFF2,  //        b     start
    0xE1A051A3,  // fold:  mov   r5,r3,lsr #3
    0xE0060795,  //        mul   r6,r5,r7
    0xE1866715,  //        orr   r6,r6,r5,lsl r7
    0xE5806004,  //        str   r6,[r0,#4]
    0xE1A0F00E,  //        mov   pc,lr
};

void core(benchmark::State& state) {
    Bytes memory;
    for (const u32 word : kMixedLoop) base::append_le(memory, word);
    arm2::CpuArm cpu;
    bench::run_core(state, cpu, memory);
    if (cpu.r[arm2::kPc] >= sizeof kMixedLoop) state.SkipWithError("left the loop");
}
BENCHMARK(core)->Name("core/arm2");

}  // namespace
