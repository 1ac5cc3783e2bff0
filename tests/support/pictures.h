// Screenshots read back, by decoders that share nothing with the writers.
#pragma once

#include <string>

#include "base/frame.h"

namespace test {

/// An unfiltered 8-bit RGB PNG, checked and inflated by zlib. Empty for anything else.
ScreenFrame read_png(const std::string& path);

/// A binary PPM. Empty for anything else.
ScreenFrame read_ppm(const std::string& path);

/// How many pixels have this colour.
int count_pixels(const ScreenFrame& picture, u32 color);

}  // namespace test
