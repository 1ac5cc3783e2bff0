/*
 * Times the C64 without a window, first running frames with and without the open ROMs loaded, then
 * only rendering a test pattern.
 */
#include "bench/support/measure.h"
#include "single/c64/video.h"
#include "tests/support/files.h"

namespace {

void demo(benchmark::State& state) {
    c64::Machine machine;
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

void open_roms(benchmark::State& state) {
    c64::Machine machine;
    const std::string roms = test::source_dir() + "/rom/open-roms/";
    std::string err;
    // Loading stops at the first failure, so err holds the message for that file. Both must
    // precede power-on, because the processor takes its reset vector from the kernal.
    if (!machine.load_rom_file("basic", roms + "basic_generic.rom", err) ||
        !machine.load_rom_file("kernal", roms + "kernal_generic.rom", err)) {
        return state.SkipWithError(err.c_str());
    }
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

void render(benchmark::State& state, const char* pattern) {
    c64::Machine machine;
    c64disp::load_test_pattern(machine, pattern);
    for (auto _ : state) benchmark::DoNotOptimize(c64disp::render(machine, true));
}

BENCHMARK(open_roms)->Name("fast_frame/c64");
BENCHMARK(demo)->Name("fast_frame/c64_demo");
BENCHMARK_CAPTURE(render, c64_text, "text");
BENCHMARK_CAPTURE(render, c64_hires, "hires");
BENCHMARK_CAPTURE(render, c64_multi, "multi");

}  // namespace
