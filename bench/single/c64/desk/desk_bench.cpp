/*
 * Times whole repaints of the C64 widget showing the multi pattern, in a window of 598,400 pixels
 * and in one of 8,294,400, about 14 times as many.
 */
#include "bench/single/support/repaint.h"
#include "single/c64/desk/desk.h"
#include "single/c64/video.h"

namespace {

void repaint(benchmark::State& state, int width, int height) {
    bench::run_repaints<XPieceC64>(state, width, height, [](XPieceC64& widget) {
        widget.machine.power_on();
        c64disp::load_test_pattern(widget.machine, "multi");
    });
}
BENCHMARK_CAPTURE(repaint, small, 880, 680)->Name("repaint/c64/880x680");
BENCHMARK_CAPTURE(repaint, large, 3840, 2160)->Name("repaint/c64/3840x2160");

}  // namespace
