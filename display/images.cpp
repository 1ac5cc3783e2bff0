// Images: pixels in the caller's memory, and their way to and from a back buffer.
#include <cstdlib>
#include <cstring>

#include "base/bits.h"
#include "display/gc.h"

using namespace pxx;

namespace {

bool has_pixel(const XImage* image, i64 x, i64 y) {
    return image && image->data && x >= 0 && x < image->width && y >= 0 && y < image->height;
}

/// The byte that holds a pixel, or its first.
u8* address_of(const XImage& image, i64 x, i64 y) {
    const i64 column = image.bits_per_pixel == 1 ? x / 8 : x * 4;
    return reinterpret_cast<u8*>(image.data) + y * image.bytes_per_line + column;
}

u32 word_at(const u8* address) {
    u32 word;
    std::memcpy(&word, address, sizeof word);
    return word & kPixelBits;
}

/// Reads `count` pixels from `x`, `y` rightwards. Outside the image they are 0.
void read_row(const XImage& image, i64 x, i64 y, u32* pixels, int count) {
    const bool has_row = y >= 0 && y < image.height;
    const i64 first = std::clamp<i64>(-x, 0, count);
    const i64 end = has_row ? std::clamp<i64>(image.width - x, first, count) : first;
    std::fill(pixels, pixels + first, 0);
    std::fill(pixels + end, pixels + count, 0);
    if (first == end) return;

    if (image.bits_per_pixel == 1) {
        for (i64 i = first; i < end; ++i) {
            pixels[i] = base::bit(*address_of(image, x + i, y), (x + i) & 7);
        }
    } else {
        const u8* words = address_of(image, x + first, y);
#pragma GCC unroll 4
        for (i64 i = 0; i < end - first; ++i) pixels[first + i] = word_at(words + 4 * i);
    }
}

/// Fills `area` of a back buffer from `x`, `y` of an image onwards.
void write_area(DrawableImpl& canvas, RECT area, const XImage& image, i64 x, i64 y) {
    canvas.begin_writing();
    for (int row = area.top; row < area.bottom; ++row, ++y) {
        read_row(image, x, y, canvas.row(row) + area.left, area.right - area.left);
    }
}

/// The same through the selected clip, which only the system's copy observes: by way of a strip
/// that is kept from call to call and is small enough to stay in the processor's cache.
bool copy_area(const DrawableImpl& canvas, RECT area, const XImage& image, i64 x, i64 y) {
    constexpr int kStripRows = 8;
    static DrawableImpl strip;
    const int width = area.right - area.left;
    if (strip.width < width) {
        strip.free_dib();
        if (!strip.make_dib(width, kStripRows)) return false;
    }
    for (int top = area.top; top < area.bottom; top += kStripRows, y += kStripRows) {
        const int rows = std::min<int>(kStripRows, area.bottom - top);
        write_area(strip, {0, 0, width, rows}, image, x, y);
        BitBlt(canvas.mem_dc, area.left, top, width, rows, strip.mem_dc, 0, 0, SRCCOPY);
    }
    return true;
}

XImage describe_image(unsigned depth, int format, char* data, unsigned width, unsigned height) {
    XImage image{};
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.format = format;
    image.data = data;
    image.byte_order = image.bitmap_bit_order = LSBFirst;
    image.bitmap_unit = image.bitmap_pad = 32;
    image.depth = static_cast<int>(depth);
    image.bits_per_pixel = depth <= 1 ? 1 : 32;
    image.bytes_per_line = (image.width * image.bits_per_pixel + 7) / 8;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    return image;
}

}  // namespace

XImage* XCreateImage(Display*, Visual*, unsigned depth, int format, int offset, char* data,
                     unsigned width, unsigned height, int bitmap_pad, int bytes_per_line) {
    if (width > kMaxSide || height > kMaxSide) return nullptr;
    auto* image = new XImage(describe_image(depth, format, data, width, height));
    image->xoffset = offset;
    if (bitmap_pad != 0) image->bitmap_pad = bitmap_pad;
    if (bytes_per_line != 0) image->bytes_per_line = bytes_per_line;
    return image;
}

int XDestroyImage(XImage* image) {
    if (!image) return 0;
    std::free(image->data);
    delete image;
    return 1;
}

u32 XGetPixel(const XImage* image, int x, int y) {
    if (!has_pixel(image, x, y)) return 0;
    const u8* address = address_of(*image, x, y);
    return image->bits_per_pixel == 1 ? base::bit(*address, x & 7) : word_at(address);
}

int XPutPixel(XImage* image, int x, int y, u32 pixel) {
    if (!has_pixel(image, x, y)) return 0;
    u8* address = address_of(*image, x, y);
    if (image->bits_per_pixel == 1) {
        base::set_bits(*address, 1 << (x & 7), pixel != 0);
    } else {
        std::memcpy(address, &pixel, sizeof pixel);
    }
    return 1;
}

XImage* XGetImage(Display*, Drawable drawable, int x, int y, unsigned width, unsigned height, u32,
                  int format) {
    const Lock lock(g_mu);
    const DrawableImpl* canvas = find_canvas(drawable);
    if (!canvas || width > kMaxSide || height > kMaxSide) return nullptr;
    void* data = std::malloc(sizeof(u32) * std::max(width * height, 1u));
    if (!data) return nullptr;

    GdiFlush();
    const XImage source = describe_image(kDepth, ZPixmap, reinterpret_cast<char*>(canvas->bits),
                                         canvas->width, canvas->height);
    for (i64 row = 0; row < height; ++row) {
        read_row(source, x, y + row, static_cast<u32*>(data) + row * width,
                 static_cast<int>(width));
    }
    return new XImage(describe_image(kDepth, format, static_cast<char*>(data), width, height));
}

int XPutImage(Display*, Drawable drawable, GC gc, const XImage* image, int source_x, int source_y,
              int x, int y, unsigned width, unsigned height) {
    const Lock lock(g_mu);
    DrawableImpl* canvas = find_canvas(drawable);
    if (!canvas || !image || !image->data) return 0;
    const RECT area = cut_to(to_rect(x, y, width, height), canvas->width, canvas->height);
    if (is_empty(area)) return 1;

    const i64 from_x = i64{source_x} + area.left - x, from_y = i64{source_y} + area.top - y;
    if (gc) apply_clip(*canvas, *gc);
    if (gc && canvas->clip) return copy_area(*canvas, area, *image, from_x, from_y);
    write_area(*canvas, area, *image, from_x, from_y);
    return 1;
}
