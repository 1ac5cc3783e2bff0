/*
 * Decodes a block of video memory into a frame in one of three layouts, and paints the demo's
 * colour bars. The decoders write their pixels in one unbroken run from row 0, so the frame's rows
 * must lie end to end and the byte count must match its size.
 */
#include "panel/machines/skeleton/video.h"

#include <array>

#include "base/bits.h"

namespace skeleton {
namespace {

constexpr u32 kPal[] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF,
                        0x00FFFF, 0xFFFFFF, 0x808080, 0x800000, 0x008000, 0x808000,
                        0x000080, 0x800080, 0x008080, 0xC0C0C0};
constexpr u32 kBars[] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF,
                         0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
constexpr u32 kMonochromeInk = 0x101018;
constexpr u32 kMonochromePaper = 0xE8E8E0;

/// A plane's byte with each bit in a nibble of its own, the leftmost pixel lowest.
constexpr auto kBitsToNibbles = [] {
    std::array<u32, 256> table{};
    for (u32 byte = 0; byte < table.size(); ++byte) {
        // Byte 0x80 becomes 0x00000001 and byte 0x01 becomes 0x10000000. Planes can then be merged
        // by a shift of one bit each, for up to four planes.
        for (int x = 0; x < 8; ++x) table[byte] |= base::bit(byte, 7 - x) << 4 * x;
    }
    return table;
}();

void decode_monochrome(ByteView bytes, u32* pixel) {
    for (const u8 byte : bytes) {
        base::shift_out(pixel, byte, kMonochromeInk, kMonochromePaper);
        pixel += 8;
    }
}

void decode_packed(ByteView bytes, u32* pixel) {
    for (const u8 byte : bytes) {
        *pixel++ = kPal[byte >> 4];
        *pixel++ = kPal[byte & 0xF];
    }
}

void decode_planar(ByteView bytes, int planes, u32* pixel) {
    // A group covers sixteen pixels: two bytes from each plane in turn, the first for the left
    // eight. Its size must divide the byte count, or the last group would read past the end.
    for (std::size_t group = 0; group < bytes.size(); group += 2 * planes) {
        for (int half = 0; half < 2; ++half) {
            u32 colors = 0;
            for (int plane = 0; plane < planes; ++plane) {
                // With two planes that both hold 0x80, the leftmost pixel gets 1 | 2 = 3, which is
                // yellow, and the other seven get 0.
                colors |= kBitsToNibbles[bytes[group + 2 * plane + half]] << plane;
            }
            for (int x = 0; x < 8; ++x) *pixel++ = kPal[base::bits(colors, 4 * x, 4)];
        }
    }
}

}  // namespace

ScreenFrame decode_picture(const VideoMode& mode, ByteView bytes) {
    ScreenFrame frame(mode.width, mode.height);
    switch (mode.layout) {
    case VideoMode::none: break;
    case VideoMode::monochrome: decode_monochrome(bytes, frame.row(0)); break;
    case VideoMode::packed: decode_packed(bytes, frame.row(0)); break;
    case VideoMode::planar: decode_planar(bytes, mode.bits_per_pixel, frame.row(0)); break;
    }
    return frame;
}

void draw_color_bars(ScreenFrame& frame) {
    // A 192-line console gets bars 12 lines high, and a very low frame still gets 4.
    const int height = std::max(frame.height / 16, 4);
    // Eight equal bars span the width, 52 pixels each on a 416-pixel console; a remainder would
    // stay unpainted at the right.
    Rect bar{0, frame.height - height, frame.width / 8, height};
    for (const u32 color : kBars) {
        frame.fill(bar, color);
        bar.x += bar.w;
    }
}

}  // namespace skeleton
