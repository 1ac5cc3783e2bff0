// One-colour pictures.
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

/// The picture in colour, a pixel for each dot. A scaler that takes the mean where it shrinks
/// keeps every thin stroke, dimmed.
ScreenFrame paint_dots(const DotFrame& picture, u32 ink, u32 paper);

}  // namespace base
