// Screenshots read back, by decoders that share nothing with the writers.
#pragma once

#include <string>
#include <vector>

#include "base/frame.h"

namespace test {

/// An unfiltered 8-bit RGB PNG, checked and inflated by zlib. Empty for anything else.
ScreenFrame read_png(const std::string& path);

/// A binary PPM. Empty for anything else.
ScreenFrame read_ppm(const std::string& path);

/// How many pixels have this colour.
int count_pixels(const ScreenFrame& picture, u32 color);

/// How much each of `count` character cells side by side in `line` of the picture is lit above
/// `paper`, its channels summed. A cell takes in the pixels that it shares with its neighbours.
std::vector<int> light_of_cells(const ScreenFrame& picture, Rect line, int count, u32 paper);

}  // namespace test
