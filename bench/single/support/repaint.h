// Times the picture of a single-source widget.
#pragma once

#include "bench/support/measure.h"
#include "single/shell/shell.h"

namespace bench {

/// `prepare(widget)` puts the busiest picture on the machine's screen.
template <class Widget, class Prepare>
void run_repaints(benchmark::State& state, int width, int height, Prepare prepare) {
    const auto window = PxWindow::open({.family = PxFamily::single_source,
                                        .machine = "Benchmark",
                                        .width = width,
                                        .height = height,
                                        .needs_user = false,
                                        .no_display_message = "no X display"});
    if (!window) return state.SkipWithError("no window");
    Widget widget(*window);
    single::Shell shell(*window, widget);
    prepare(widget);
    for (auto _ : state) shell.redraw();
}

}  // namespace bench
