#include "bench/support/measure.h"
#include "panel/machines/altair/machine.h"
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
    const test::WorkingDirectory root(test::source_dir());
    Machine machine;
    if (std::string err; !machine.use_bundled_rom(err)) return state.SkipWithError(err.c_str());
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

BENCHMARK(demo<altair::Machine>)->Name("fast_frame/altair8800");
BENCHMARK(demo<ibmpc::Machine>)->Name("fast_frame/ibmpc5150");
BENCHMARK(free_firmware<msx::Machine>)->Name("fast_frame/msx1");
BENCHMARK(demo<msx::Machine>)->Name("fast_frame/msx1_demo");
BENCHMARK(free_firmware<spectrum::Machine>)->Name("fast_frame/spectrum48k");
BENCHMARK(demo<spectrum::Machine>)->Name("fast_frame/spectrum48k_demo");

// Random video memory is about the busiest screen there is.
void scramble(std::span<u8> memory) {
    std::mt19937 random(1981);
    std::ranges::generate(memory, std::ref(random));
}

template <class Machine>
void draw(benchmark::State& state, const Machine& machine) {
    for (auto _ : state) benchmark::DoNotOptimize(machine.frame());
}

void altair_screen(benchmark::State& state) {
    altair::Machine machine;
    std::mt19937 random(1975);
    for (char& c : machine.terminal.console_text) c = static_cast<char>('!' + random() % 64);
    draw(state, machine);
}

void cga_screen(benchmark::State& state) {
    ibmpc::Machine machine;
    scramble(machine.video.cga_ram);
    draw(state, machine);
}

void msx_screen(benchmark::State& state) {
    msx::Machine machine;
    machine.use_demo_firmware();
    machine.power_on();
    scramble(machine.video.vram);
    draw(state, machine);
}

void spectrum_screen(benchmark::State& state) {
    spectrum::Machine machine;
    scramble(machine.mem);
    draw(state, machine);
}

BENCHMARK(altair_screen)->Name("render/altair8800");
BENCHMARK(cga_screen)->Name("render/ibmpc5150");
BENCHMARK(msx_screen)->Name("render/msx1");
BENCHMARK(spectrum_screen)->Name("render/spectrum48k");

}  // namespace
