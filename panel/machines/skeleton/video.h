// The one picture that each machine decodes from memory. There are no video registers: address,
// size and colours are fixed.
#pragma once

#include "base/frame.h"

namespace skeleton {

struct VideoMode {
    enum Layout {
        none,        ///< the console stays on the screen
        monochrome,  ///< a set bit is dark
        packed,      ///< two pixels to a byte, the left one in the high nibble
        planar,      ///< sixteen pixels to a group of big-endian words, one word for each plane
    };

    Layout layout = none;
    int width = 0;
    int height = 0;
    int bits_per_pixel = 1;
    u32 address = 0;

    constexpr std::size_t byte_count() const { return width * height * bits_per_pixel / 8; }
};

/// `bytes` are the mode's `byte_count()`.
ScreenFrame decode_picture(const VideoMode& mode, ByteView bytes);

/// The demo firmware's test strip, along the bottom edge.
void draw_color_bars(ScreenFrame& frame);

}  // namespace skeleton
