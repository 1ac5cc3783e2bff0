#include "toolkit/surface.h"

#include <array>

namespace {

constexpr int kQuarterTurn = 90 * 64, kFullTurn = 360 * 64;

/// Calls `arc(x, y, start angle)` for the four quarter circles of diameter `d` in r's corners.
template <class Arc>
void for_each_corner(Rect r, int d, Arc arc) {
    // An arc's outline, which a filled one includes, reaches one pixel beyond its size.
    const int far_x = r.right() - 1 - d, far_y = r.bottom() - 1 - d;
    arc(far_x, r.y, 0);
    arc(r.x, r.y, kQuarterTurn);
    arc(r.x, far_y, 2 * kQuarterTurn);
    arc(far_x, far_y, 3 * kQuarterTurn);
}

/// Which of `source` pixels the `i`th of `output` pixels shows.
int source_index(int i, int output, int source, PxScaling::Pick pick) {
    return pick == PxScaling::first ? i * source / output : ((i + 1) * source - 1) / output;
}

void darken(std::span<u32> row, const PxScanlines& scanlines) {
    // Rounded up, a 16-bit factor gives exactly the truncated quotient for every 8-bit channel.
    const auto factor = [](PxScanlines::Fraction f) {
        return ((f.numerator << 16) + f.denominator - 1) / f.denominator;
    };
    const u32 red = factor(scanlines.red), green = factor(scanlines.green);
    const u32 blue = factor(scanlines.blue);
    for (u32& pixel : row) {
        pixel = ((pixel >> 16 & 0xFF) * red & 0xFF0000) |
                ((pixel >> 8 & 0xFF) * green >> 8 & 0xFF00) | (pixel & 0xFF) * blue >> 16;
    }
}

}  // namespace

void PxSurface::fill_ellipse(Rect r) const {
    if (!r.empty()) XFillArc(dpy, win, gc, r.x, r.y, r.w, r.h, 0, kFullTurn);
}

void PxSurface::frame_ellipse(Rect r) const {
    if (!r.empty()) XDrawArc(dpy, win, gc, r.x, r.y, r.w, r.h, 0, kFullTurn);
}

void PxSurface::fill_rounded(Rect r, int radius) const {
    const int e = r.fit_radius(radius);
    if (e < 1) return fill(r);
    fill({r.x + e, r.y, r.w - 2 * e, e});
    fill({r.x, r.y + e, r.w, r.h - 2 * e});
    fill({r.x + e, r.bottom() - e, r.w - 2 * e, e});
    for_each_corner(r, 2 * e, [&](int x, int y, int angle) {
        XFillArc(dpy, win, gc, x, y, 2 * e, 2 * e, angle, kQuarterTurn);
    });
}

void PxSurface::frame_rounded(Rect r, int radius) const {
    if (r.empty()) return;
    const int e = r.fit_radius(radius);
    if (e < 1) {
        XDrawRectangle(dpy, win, gc, r.x, r.y, r.w - 1, r.h - 1);
        return;
    }
    const int last_x = r.right() - 1, last_y = r.bottom() - 1;
    for (const int y : {r.y, last_y}) line(r.x + e, y, last_x - e, y);
    for (const int x : {r.x, last_x}) line(x, r.y + e, x, last_y - e);
    for_each_corner(r, 2 * e, [&](int x, int y, int angle) {
        XDrawArc(dpy, win, gc, x, y, 2 * e, 2 * e, angle, kQuarterTurn);
    });
}

void PxSurface::dot_text(int x, int y, std::string_view text, int scale,
                         base::GlyphFont font) const {
    if (scale < 1) return;
    for (const char ch : text) {
        std::array<XRectangle, base::kGlyphWidth * base::kGlyphHeight> dots;
        int count = 0;
        base::for_each_dot(font(ch), [&](int column, int row) {
            dots[count++] = {i16(x + column * scale), i16(y + row * scale), u16(scale), u16(scale)};
        });
        XFillRectangles(dpy, win, gc, dots.data(), count);
        x += base::kGlyphAdvance * scale;
    }
}

void PxSurface::put_scaled(Rect area, const ScreenFrame& frame, const PxScaling& scaling) const {
    // The picture goes over in strips that stay in the processor's cache.
    constexpr int kStripRows = 8;
    static std::vector<int> columns;
    static std::vector<u32> strip, line;

    if (area.empty() || frame.empty()) return;
    const Rect crop = scaling.crop.empty() ? Rect{0, 0, frame.width, frame.height} : scaling.crop;
    columns.resize(area.w);
    line.resize(area.w);
    strip.resize(kStripRows * area.w);
    for (int x = 0; x < area.w; ++x) {
        columns[x] = crop.x + source_index(x, area.w, crop.w, scaling.pick);
    }

    XImage* image =
        XCreateImage(dpy, PXXDefaultVisual(dpy, screen_num), PXXDefaultDepth(dpy, screen_num),
                     ZPixmap, 0, reinterpret_cast<char*>(strip.data()), area.w, kStripRows, 32, 0);
    if (!image) return;

    const u32* stretched = nullptr;  // the frame row that `line` holds
    const int period = scaling.scanlines.period;
    for (int top = 0; top < area.h; top += kStripRows) {
        const int rows = std::min(kStripRows, area.h - top);
        for (int y = top; y < top + rows; ++y) {
            const u32* source = frame.row(crop.y + source_index(y, area.h, crop.h, scaling.pick));
            if (source != stretched) {
                std::ranges::transform(columns, line.begin(),
                                       [source](int x) { return source[x]; });
                stretched = source;
            }
            const std::span<u32> row(&strip[(y - top) * area.w], area.w);
            std::ranges::copy(line, row.begin());
            if (period > 0 && y % period == period - 1) darken(row, scaling.scanlines);
        }
        XPutImage(dpy, win, gc, image, 0, 0, area.x, area.y + top, area.w, rows);
    }
    image->data = nullptr;
    XDestroyImage(image);
}

void PxSurface::put_scaled_rows(Rect area, const ScreenFrame& frame, base::RowSpan rows,
                                const PxScaling& scaling) const {
    const Rect crop = scaling.crop.empty() ? Rect{0, 0, frame.width, frame.height} : scaling.crop;
    // A shrunk screen mixes rows, and a change that reaches every row saves nothing.
    if (area.empty() || frame.empty() || area.h < crop.h ||
        (rows.first <= crop.y && rows.end >= crop.bottom())) {
        return put_scaled(area, frame, scaling);
    }
    const auto source_row = [&](int y) {
        return crop.y + source_index(y, area.h, crop.h, scaling.pick);
    };
    int top = 0;
    while (top < area.h && source_row(top) < rows.first) ++top;
    int bottom = top;
    while (bottom < area.h && source_row(bottom) < rows.end) ++bottom;
    if (top >= bottom) return;  // the change lies outside the crop
    // The band starts where the scanlines do, so that the same rows are darkened.
    if (const int period = scaling.scanlines.period; period > 0) top -= top % period;

    // One frame row for each row of the band, so that the band is not scaled again.
    static ScreenFrame band;
    band.width = frame.width;
    band.height = bottom - top;
    band.pixels.resize(band.width * band.height);
    for (int y = top; y < bottom; ++y) {
        std::copy_n(frame.row(source_row(y)), frame.width, band.row(y - top));
    }
    put_scaled({area.x, area.y + top, area.w, band.height}, band,
               {.crop = {crop.x, 0, crop.w, band.height},
                .pick = scaling.pick,
                .scanlines = scaling.scanlines});
}
