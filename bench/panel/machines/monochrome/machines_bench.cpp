/*
 * Times two machines running fast frames, and separately the making of a coloured picture from
 * their memory in different display modes.
 */
#include "bench/support/measure.h"
#include "panel/machines/trs80/display.h"
#include "panel/machines/zx81/display.h"
#include "tests/support/files.h"

namespace {

using trs80::Trs80Machine;
using zx81::Zx81Machine;

template <class Machine>
void fast_frame(benchmark::State& state) {
    Machine machine;
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

/// From a screen full of noise to a picture in colour.
template <class Machine, auto mode>
void picture(benchmark::State& state) {
    Machine machine;
    // The fixed seed gives every run the same noise, so timings stay comparable.
    std::mt19937 random(1);
    for (int address = 0x3C00; address < 0x5000; ++address) machine.write_mem(address, random());
    for (auto _ : state) {
        // `render` is picked by the types of its arguments, which lets one template serve both
        // machines and their separate `Mode` types. Rendering and colouring are timed together.
        benchmark::DoNotOptimize(base::paint_dots(render(machine, mode), 0xFFFFFF, 0));
    }
}

BENCHMARK(fast_frame<Trs80Machine>)->Name("fast_frame/trs80");
BENCHMARK(fast_frame<Zx81Machine>)->Name("fast_frame/zx81");
BENCHMARK(picture<Trs80Machine, trsdisplay::Mode::live>)->Name("picture/trs80");
BENCHMARK(picture<Trs80Machine, trsdisplay::Mode::semi>)->Name("picture/trs80/semi");
BENCHMARK(picture<Zx81Machine, zxdisplay::Mode::live>)->Name("picture/zx81");
BENCHMARK(picture<Zx81Machine, zxdisplay::Mode::hires>)->Name("picture/zx81/hires");

}  // namespace
