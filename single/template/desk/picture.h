// The second generation's desk: cassette unit, drive, monitor, keyboard, buttons and status line.
#pragma once

#include "single/template/computer.h"
#include "single/template/desk/look.h"
#include "toolkit/surface.h"

namespace gen2 {

struct Scene {
    const Look& look;
    const Computer& machine;
    Rect desk;
    bool blink;
    bool scanlines;
};

void draw_picture(const PxSurface& surface, const Scene& scene);

}  // namespace gen2
