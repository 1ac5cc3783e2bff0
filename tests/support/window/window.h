// Somewhere for a widget to draw inside the test's own process.
#pragma once

#include "toolkit/window.h"

namespace test {

/// The process's one window, of the single-source programs' default size.
PxWindow& window();

/// A black off-screen surface of any size.
class Canvas : Pinned {
public:
    Canvas(int width, int height);
    ~Canvas();

    PxSurface surface;
};

/// All that has been drawn on a window or a canvas.
ScreenFrame capture(const PxSurface& surface);

}  // namespace test
