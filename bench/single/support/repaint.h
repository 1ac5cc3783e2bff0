// Times the picture of a single-source widget.
#pragma once

#include "bench/support/measure.h"
#include "single/shell/shell.h"
#include "tests/support/window/window.h"

namespace bench {

/// For a widget that was built on `test::window()`.
inline void run_repaints(benchmark::State& state, single::Widget& widget, int width, int height) {
    const PxSurface& surface = test::window().surface;
    XResizeWindow(surface.dpy, surface.win, width, height);
    XSync(surface.dpy, True);
    widget.fit(width, height);
    single::Shell shell(test::window(), widget);
    for (auto _ : state) shell.redraw();
}

}  // namespace bench
