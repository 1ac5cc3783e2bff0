/*
 * Times the Apple IIe in two ways: frames of the bare machine in fast mode, and whole repaints of
 * its widget with the dhgr pattern, loaded after power-on.
 */
#include "bench/single/support/repaint.h"
#include "single/apple2e/desk/desk.h"
#include "single/apple2e/video.h"

namespace {

void fast_frame(benchmark::State& state) {
    appleiie::Machine machine;
    machine.power_on();
    bench::run_fast_frames(state, machine);
}
BENCHMARK(fast_frame)->Name("fast_frame/apple-iie");

void repaint(benchmark::State& state) {
    bench::run_repaints<XPieceAppleIIe>(state, 880, 680, [](XPieceAppleIIe& widget) {
        widget.machine.power_on();
        a2disp::load_test_pattern(widget.machine, "dhgr");
    });
}
BENCHMARK(repaint)->Name("repaint/apple-iie/880x680");

}  // namespace
