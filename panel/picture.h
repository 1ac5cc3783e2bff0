// The panel's picture: a monitor and a keyboard deck on a desk, painted from plain data.
#pragma once

#include <string>

#include "panel/layout.h"
#include "panel/look.h"
#include "toolkit/surface.h"

namespace panel {

/// All that the picture depends on, apart from the look and the emulated screen.
struct Scene {
    int window_width = 0, window_height = 0;
    RigGeom body;
    bool powered = false, fast = false, demo = false, disk_loaded = false;
    std::string status_line;

    bool operator==(const Scene&) const = default;
};

/// Paints the whole window. An empty `screen` leaves the glass bare.
void draw_picture(const PxSurface& surface, const Look& look, const Scene& scene,
                  const ScreenFrame& screen);

/// Paints only what is behind the glass, over a picture of the same scene: all of it, or the
/// screen's `rows` over a screen of the same size.
void draw_glass(const PxSurface& surface, const Look& look, const Scene& scene,
                const ScreenFrame& screen, base::RowSpan rows = base::kEveryRow);

}  // namespace panel
