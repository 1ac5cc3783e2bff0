/*
 * Writes pixels into a context's bitmap: solid fills, mixed figures and copies. Fills are cut to
 * the visible pieces by for_each_visible(), and fill_block() picks a routine by width. A Painter
 * with a toggling mix gathers its rectangles and XORs them in when it is destroyed, so the result
 * is not in the bitmap before then. BitBlt() presents to a window, or copies between bitmaps or
 * within one.
 */
#include "platform/posix/painter.h"

#include <cstring>

#include "platform/posix/window.h"

namespace posix {
namespace {

constexpr u32 kWhite = 0xFFFFFF;

using FourPixels [[gnu::vector_size(16)]] = u32;
using EightPixels [[gnu::vector_size(32)]] = u32;

/// Rows of one to two `Pixels` each: two stores, which overlap as far as need be.
template <class Pixels>
void fill_narrow(u32* row, int stride, int width, int height, u32 pixel) {
    // Adding a number to a vector adds it to every lane, so this fills them all with the pixel.
    const Pixels pixels = Pixels{} + pixel;
    // With four lanes and a width of 5 this is 1: the stores cover pixels 0 to 3 and 1 to 4. A
    // width below the lane count would make it negative.
    const int last = width - static_cast<int>(sizeof pixels / sizeof pixel);
    for (; height > 0; --height, row += stride) {
        std::memcpy(row, &pixels, sizeof pixels);
        std::memcpy(row + last, &pixels, sizeof pixels);
    }
}

/// Rows of more than eight pixels: a ragged store at each end and aligned ones between.
[[gnu::always_inline]] inline void fill_rows(u32* row, int stride, int width, int height,
                                             const auto& pixels) {
    constexpr int kCount = sizeof pixels / sizeof(u32);
    for (; height > 0; --height, row += stride) {
        std::memcpy(row, &pixels, sizeof pixels);
        // Counted in pixels, and anew for each row, since the stride need not be a multiple of the
        // vector. With eight lanes and a misalignment of 3, the first store covers pixels 0 to 7
        // and the aligned ones start at 5.
        const auto misalignment = reinterpret_cast<std::uintptr_t>(row) / sizeof(u32) % kCount;
        u32* const last = row + width - kCount;
#pragma GCC unroll 4
        for (u32* p = row + kCount - misalignment; p < last; p += kCount) {
            std::memcpy(p, &pixels, sizeof pixels);
        }
        std::memcpy(last, &pixels, sizeof pixels);
    }
}

#ifdef __x86_64__
// fill_rows() must be inlined here to be built with AVX2 instructions. Call this only after the
// processor has been asked.
[[gnu::target("avx2")]] void fill_wide_avx2(u32* row, int stride, int width, int height,
                                            u32 pixel) {
    fill_rows(row, stride, width, height, EightPixels{} + pixel);
}
#endif

void fill_wide(u32* row, int stride, int width, int height, u32 pixel) {
#ifdef __x86_64__
    if (__builtin_cpu_supports("avx2")) return fill_wide_avx2(row, stride, width, height, pixel);
#endif
    fill_rows(row, stride, width, height, FourPixels{} + pixel);
}

inline void fill_block(const Bitmap& bitmap, RECT area, u32 pixel) {
    using TwoPixels [[gnu::vector_size(8)]] = u32;
    u32* row = bitmap.at(area.left, area.top);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 8) return fill_wide(row, bitmap.width, width, height, pixel);
    if (width > 4) return fill_narrow<FourPixels>(row, bitmap.width, width, height, pixel);
    if (width > 2) return fill_narrow<TwoPixels>(row, bitmap.width, width, height, pixel);
    fill_narrow<u32>(row, bitmap.width, width, height, pixel);
}

// Toggling modes are reduced to an XOR: with 0 for R2_NOP, which changes nothing, and with white
// for R2_NOT, which inverts every colour bit.
u32 mixed_pixel(int mix, u32 pixel) {
    switch (mix) {
    case R2_BLACK:
    case R2_NOP: return 0;
    case R2_WHITE:
    case R2_NOT: return kWhite;
    default: return pixel;
    }
}

/// Copies to `area` from `dx`, `dy` further on in `source`.
void copy_visible(const DeviceContext& dc, RECT area, const Bitmap& source, int dx, int dy) {
    dc.for_each_visible(area, [&](RECT piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::copy_n(source.at(piece.left + dx, y + dy), piece.right - piece.left,
                        dc.bitmap->at(piece.left, y));
        }
    });
}

/// The same within one bitmap, where no pixel may be overwritten before it has been read.
void move_visible(const DeviceContext& dc, RECT area, int dx, int dy) {
    // Static to keep its memory between calls, so this function must not run twice at once.
    static std::vector<u32> row;
    for (int i = 0; i < area.bottom - area.top; ++i) {
        // When the source lies above, rows go from the bottom up: with `dy` -1, row 5 is read from
        // row 4 before row 4 is overwritten. The row buffer does the same for overlap sideways.
        const int y = dy < 0 ? area.bottom - 1 - i : area.top + i;
        row.assign(dc.bitmap->at(area.left + dx, y + dy), dc.bitmap->at(area.right + dx, y + dy));
        dc.for_each_visible({area.left, y, area.right, y + 1}, [&](RECT piece) {
            std::copy_n(&row[piece.left - area.left], piece.right - piece.left,
                        dc.bitmap->at(piece.left, y));
        });
    }
}

}  // namespace

void fill_visible(const DeviceContext& dc, RECT area, u32 pixel) {
    dc.for_each_visible(area, [&](RECT piece) { fill_block(*dc.bitmap, piece, pixel); });
}

Painter::Painter(const DeviceContext& dc, u32 pixel)
    : dc_(dc),
      pixel_(mixed_pixel(dc.mix, pixel)),
      toggles_(dc.mix == R2_XORPEN || dc.mix == R2_NOT || dc.mix == R2_NOP) {}

Painter::~Painter() {
    if (toggled_.empty()) return;
    // A Region holds overlapping rectangles as one area. XORing a pixel twice would restore it.
    const Region figure(toggled_);
    dc_.for_each_visible(figure.bounds(), [&](RECT visible) {
        figure.for_each_piece(visible, [&](RECT piece) {
            for (int y = piece.top; y < piece.bottom; ++y) {
                for (int x = piece.left; x < piece.right; ++x) *dc_.bitmap->at(x, y) ^= pixel_;
            }
        });
    });
}

}  // namespace posix

using namespace posix;

int FillRect(HDC dc, const RECT* area, HBRUSH brush) {
    fill_visible(*dc, *area, static_cast<const Brush*>(brush)->pixel);
    return 1;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD) {
    if (!source->bitmap) return false;
    Bitmap& from = *source->bitmap;
    const int dx = source_x - x, dy = source_y - y;
    // The second rectangle is the source's extent in target coordinates. Copying from 0 to x = 10
    // makes `dx` -10, so a source 100 wide covers 10 to 110.
    const RECT area =
        intersection({x, y, x + width, y + height}, {-dx, -dy, from.width - dx, from.height - dy});
    if (is_empty(area)) return true;

    if (dc->window) {
        dc->window->present(from, area, {area.left + dx, area.top + dy});
    } else if (dc->bitmap == &from) {
        move_visible(*dc, area, dx, dy);
    } else {
        copy_visible(*dc, area, from, dx, dy);
    }
    return true;
}
