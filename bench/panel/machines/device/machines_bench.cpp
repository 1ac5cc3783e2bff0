/*
 * Compares fast frames across several machines through two templates, one for the demo firmware
 * and one for a bundled ROM. Both finish choosing the firmware and powering on before the timed
 * frames begin.
 */
#include "bench/support/measure.h"
#include "panel/machines/altair/machine.h"
#include "panel/machines/atari800xl/machine.h"
#include "panel/machines/ibmpc/machine.h"
#include "panel/machines/msx/machine.h"
#include "panel/machines/spectrum/machine.h"
#include "tests/support/files.h"

namespace {

template <class Machine>
void demo(benchmark::State& state) {
    Machine machine;
    machine.use_demo_firmware();
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

template <class Machine>
void free_firmware(benchmark::State& state) {
    // Declared ahead of the machine, this is in place when the ROM is loaded and lasts until the
    // function returns.
    const test::WorkingDirectory root(test::source_dir());
    Machine machine;
    // A ROM that fails to load skips this benchmark with the loader's message, and the others
    // still run.
    if (std::string err; !machine.use_bundled_rom(err)) return state.SkipWithError(err.c_str());
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

BENCHMARK(demo<altair::Machine>)->Name("fast_frame/altair8800");
BENCHMARK(demo<atari800xl::Machine>)->Name("fast_frame/atari800xl");
BENCHMARK(demo<ibmpc::Machine>)->Name("fast_frame/ibmpc5150");
BENCHMARK(free_firmware<msx::Machine>)->Name("fast_frame/msx1");
BENCHMARK(demo<msx::Machine>)->Name("fast_frame/msx1_demo");
BENCHMARK(free_firmware<spectrum::Machine>)->Name("fast_frame/spectrum48k");
BENCHMARK(demo<spectrum::Machine>)->Name("fast_frame/spectrum48k_demo");

}  // namespace
