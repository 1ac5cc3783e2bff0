// What the benchmarks share. scripts/bench finds each one's limit by the first word of its name:
//
//     core/<chip>                   instructions a second, through the hooks
//     fast_frame/<machine>          one run_frame in fast mode
//     picture/<machine>             the machine's own part of a repaint, which has no limit
//     repaint/<machine>/<WxH>       one whole repaint, showing the machine's busiest screen
//     fill/<case>                   the display layer's rectangle fill
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/flat_bus.h"

namespace bench {

/// Steps a core that has been set running in an endless loop.
template <class Cpu>
void run_core(benchmark::State& state, Cpu& cpu) {
    constexpr int kBatch = 100'000;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) cpu.step();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

/// Likewise, over plain memory that holds `loop` at `origin`, where the core must be about to
/// start.
template <int AddressBits = 16, class Cpu>
void run_core(benchmark::State& state, Cpu& cpu, ByteView loop, u32 origin = 0) {
    test::FlatBus<AddressBits> bus;
    bus.load(origin, loop);
    bus.attach(cpu);
    run_core(state, cpu);
}

/// Runs a powered machine in fast mode.
template <class Machine>
void run_fast_frames(benchmark::State& state, Machine& machine) {
    machine.fast = true;
    for (auto _ : state) machine.run_frame();
}

}  // namespace bench
