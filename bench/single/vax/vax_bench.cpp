#include "base/assembler.h"
#include "bench/single/support/repaint.h"
#include "single/vax/desk/desk.h"

namespace {

constexpr void mixed_loop(base::Assembler& a) {
    a.label("start");
    a(0xD0, 0x3F, 0x50);                  // movl  #63,r0
    a(0xDE, 0xCF, a.le16(0x4000), 0x51);  // moval 4000(pc),r1
    a.label("next");
    a(0xC0, 0x81, 0x52);              // addl2 (r1)+,r2
    a(0xCD, 0x50, 0x52, 0xA1, 0x40);  // xorl3 r0,r2,64(r1)
    a(0xD7, 0x50);                    // decl  r0
    a(0x12, a.rel8("next"));          // bneq  next
    a(0x11, a.rel8("start"));         // brb   start
}

void core(benchmark::State& state) {
    vax::Cpu cpu;
    cpu.ram.load(0, base::assemble<mixed_loop>());
    bench::run_core(state, cpu);
}
BENCHMARK(core)->Name("core/vax");

/// The demo halts within its first frame, so each frame has to boot it afresh.
void fast_frame(benchmark::State& state) {
    vax::Machine machine;
    machine.fast = true;
    for (auto _ : state) {
        machine.power_on();
        machine.run_frame();
    }
}
BENCHMARK(fast_frame)->Name("fast_frame/vax");

/// 132 columns, every cell filled and with every attribute.
void repaint(benchmark::State& state) {
    bench::run_repaints<vax::XPieceVax>(state, 880, 680, [](vax::XPieceVax& widget) {
        std::string text = "\33[?3h\33[1m\33[4m\33[7m";
        for (int i = 1; i < 132 * 24; ++i) text += static_cast<char>('!' + i % 94);
        widget.machine.power_on();
        widget.machine.console_write(text);
    });
}
BENCHMARK(repaint)->Name("repaint/vax/880x680");

}  // namespace
