/*
 * Times a machine on its demo firmware, once running fast frames and once only producing its
 * picture.
 */
#include "bench/support/measure.h"
#include "panel/machines/atari800xl/machine.h"

namespace {

struct Demo : atari800xl::Machine {
    Demo() {
        // The firmware is chosen before `power_on`, so the machine starts with it in place.
        use_demo_firmware();
        power_on();
    }
};

void fast_frame(benchmark::State& state) {
    Demo machine;
    bench::run_fast_frames(state, machine);
}

void render(benchmark::State& state) {
    const Demo machine;
    for (auto _ : state) benchmark::DoNotOptimize(machine.frame());
}

BENCHMARK(fast_frame)->Name("fast_frame/atari800xl");
BENCHMARK(render)->Name("render/atari800xl");

}  // namespace
