// One-colour pictures, and how they shrink without losing their thin strokes.
#pragma once

#include "base/frame.h"

namespace base {

/// Rows from the top, one byte a dot: 1 lit, 0 dark.
struct DotFrame {
    int width = 0;
    int height = 0;
    Bytes pixels;

    DotFrame(int w, int h) : width(w), height(h), pixels(w * h) {}

    u8* row(int y) { return pixels.data() + y * width; }
    const u8* row(int y) const { return pixels.data() + y * width; }
};

/// The picture in colour, shrunk to `width` and `height` where it is larger. Every run of lit dots
/// keeps at least one pixel. Enlarging is left to a scaler that picks the last dot of each pixel.
ScreenFrame paint_dots(const DotFrame& picture, int width, int height, u32 ink, u32 paper);

}  // namespace base
