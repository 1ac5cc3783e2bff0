#include "toolkit/surface.h"

#include <array>
#include <cstring>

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

/// Which of `source` pixels the `i`th of `output` pixels shows, where there are no more of them.
int source_index(int i, int output, int source, PxScaling::Pick pick) {
    return pick == PxScaling::first ? i * source / output : ((i + 1) * source - 1) / output;
}

/// A share of a frame pixel, in 256ths. A byte weighed by shares that come to one whole fits in
/// 16 bits, so the bytes of pixels are summed in 16-bit lanes: a row of them at a time on vectors,
/// or the four of one pixel at a time in a 64-bit word, with one multiplication.
constexpr int kShareBits = 8;
constexpr u32 kWhole = 1 << kShareBits;

/// The four lanes of a pixel.
constexpr std::size_t kLanes = 4;

/// Half a level in each lane, so that a sum rounds.
constexpr u16 kHalf = kWhole / 2;

// The loops below take plain pointers: a store through a byte could change where a vector keeps
// its elements, and they would not run on vectors.

/// The bytes of `count` pixels, each in a lane of its own.
void widen(const u32* pixels, std::size_t count, u16* lanes) {
    const u8* bytes = reinterpret_cast<const u8*>(pixels);
    for (std::size_t i = 0; i < kLanes * count; ++i) lanes[i] = bytes[i];
}

/// `count` pixels from lanes of sums, weighed by shares that come to one whole.
void narrow(const u16* sums, std::size_t count, u32* pixels) {
    u8* bytes = reinterpret_cast<u8*>(pixels);
    for (std::size_t i = 0; i < kLanes * count; ++i)
        bytes[i] = static_cast<u8>(sums[i] >> kShareBits);
}

/// The frame pixels behind each output pixel along one axis, counted from the first that is shown.
/// Where the axis is enlarged, a pixel shows one of them. Where it is shrunk, it shows the mean of
/// all that it covers, each weighed by how much of it lies under the pixel, so that a stroke one
/// dot wide dims but never drops out.
class Axis {
public:
    void fit(int output, int source, PxScaling::Pick pick) {
        // A widget draws the same picture into the same place again and again.
        if (output == output_ && source == source_ && pick == pick_) return;
        output_ = output;
        source_ = source;
        pick_ = pick;
        // A shrunk pixel covers source / output frame pixels, and parts of one more at each end
        // unless they divide. Every pixel has as many taps as the most that one can need, the
        // spare ones weighing nothing, so that the loops over them always run the same length.
        const bool shrunk = output < source;
        taps_ = !shrunk ? 1 : source / output + (source % output ? 2 : 0);
        first_.resize(output);
        weights_.assign(output * taps_, 0);
        for (int i = 0; i < output; ++i) {
            u32* weights = &weights_[i * taps_];
            if (!shrunk) {
                first_[i] = source_index(i, output, source, pick);
                weights[0] = kWhole;
                continue;
            }
            // Counted in outputths of a frame pixel, pixel i spans i * source to (i + 1) * source.
            const i64 begin = i64{i} * source, end = begin + source;
            first_[i] = static_cast<int>(begin / output);
            // Rounding where each frame pixel ends, not each share, keeps the sum whole.
            i64 covered = 0;
            u32 given = 0;
            for (i64 j = first_[i]; j * output < end; ++j, ++weights) {
                covered += std::min(end, (j + 1) * output) - std::max(begin, j * output);
                const u32 upto = static_cast<u32>((covered * kWhole + source / 2) / source);
                *weights = upto - given;
                given = upto;
            }
        }
    }

    bool shrunk() const { return taps_ > 1; }
    int taps() const { return taps_; }
    /// The first frame pixel that output pixel `i` takes, and the weights of it and those after.
    int first(int i) const { return first_[i]; }
    const u32* weights(int i) const { return &weights_[i * taps_]; }

private:
    int output_ = 0, source_ = 0;
    PxScaling::Pick pick_ = PxScaling::first;
    int taps_ = 1;
    std::vector<int> first_;
    std::vector<u32> weights_;
};

/// The lanes of sums for each output pixel, from the `lanes` of the frame pixels that it covers.
/// `Taps`, where it is not 0, is the axis's number of taps, for a loop that the compiler unrolls.
template <int Taps>
void weigh(const u16* lanes, const Axis& across, std::size_t count, u16* sums) {
    const int taps = Taps ? Taps : across.taps();
    const u32* weights = across.weights(0);
    constexpr u64 kHalves = 0x0001000100010001 * kHalf;
    for (std::size_t x = 0; x < count; ++x, weights += taps) {
        const u16* covered = lanes + kLanes * across.first(static_cast<int>(x));
        u64 sum = kHalves;
        for (int k = 0; k < taps; ++k) {
            u64 pixel;
            std::memcpy(&pixel, covered + kLanes * k, sizeof pixel);
            sum += pixel * weights[k];
        }
        std::memcpy(sums + kLanes * x, &sum, sizeof sum);
    }
}

/// A frame row, from the first pixel shown, scaled across.
void scale_across(const u32* source, int width, const Axis& across, std::span<u32> line) {
    if (!across.shrunk()) {
        for (std::size_t x = 0; x < line.size(); ++x) line[x] = source[across.first(x)];
        return;
    }
    // Most rows of a text screen are blank, and a blank row comes out as it went in.
    if (std::all_of(source, source + width, [&](u32 pixel) { return pixel == source[0]; })) {
        std::ranges::fill(line, source[0]);
        return;
    }
    // Widened once, and past the end as far as a spare tap reaches.
    static std::vector<u16> lanes, sums;
    lanes.resize(kLanes * (width + across.taps()));
    sums.resize(kLanes * line.size());
    widen(source, width, lanes.data());
    std::fill(lanes.begin() + kLanes * width, lanes.end(), 0);
    switch (across.taps()) {  // to a half, to more than a half, to between a third and a half
    case 2: weigh<2>(lanes.data(), across, line.size(), sums.data()); break;
    case 3: weigh<3>(lanes.data(), across, line.size(), sums.data()); break;
    case 4: weigh<4>(lanes.data(), across, line.size(), sums.data()); break;
    default: weigh<0>(lanes.data(), across, line.size(), sums.data());
    }
    narrow(sums.data(), line.size(), line.data());
}

/// The mean of the frame rows that output row `y` covers, from column `left`, as wide as `blend`.
void blend_down(const ScreenFrame& frame, int top, const Axis& down, int y, int left,
                std::span<u32> blend) {
    static std::vector<u16> held;
    const std::size_t count = kLanes * blend.size();
    held.assign(count, kHalf);
    u16* const sums = held.data();
    for (int k = 0; k < down.taps(); ++k) {
        const u16 weight = static_cast<u16>(down.weights(y)[k]);
        if (weight == 0) continue;  // perhaps below the frame
        const u8* row = reinterpret_cast<const u8*>(frame.row(top + down.first(y) + k) + left);
        for (std::size_t i = 0; i < count; ++i) sums[i] += static_cast<u16>(row[i] * weight);
    }
    narrow(sums, blend.size(), blend.data());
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
    static Axis across, down;
    static std::vector<u32> strip, line, blend;

    if (area.empty() || frame.empty()) return;
    const Rect crop = scaling.crop.empty() ? Rect{0, 0, frame.width, frame.height} : scaling.crop;
    across.fit(area.w, crop.w, scaling.pick);
    down.fit(area.h, crop.h, scaling.pick);
    line.resize(area.w);
    blend.resize(crop.w);
    strip.resize(kStripRows * area.w);

    XImage* image =
        XCreateImage(dpy, PXXDefaultVisual(dpy, screen_num), PXXDefaultDepth(dpy, screen_num),
                     ZPixmap, 0, reinterpret_cast<char*>(strip.data()), area.w, kStripRows, 32, 0);
    if (!image) return;

    const u32* stretched = nullptr;  // the frame row that `line` holds
    const int period = scaling.scanlines.period;
    for (int top = 0; top < area.h; top += kStripRows) {
        const int rows = std::min(kStripRows, area.h - top);
        for (int y = top; y < top + rows; ++y) {
            // Rows are blended before they are scaled across, while they are no wider than the
            // frame, and a row that stands for one frame row is scaled only once.
            const bool blended = down.shrunk();
            if (blended) blend_down(frame, crop.y, down, y, crop.x, blend);
            const u32* source = blended ? blend.data() : frame.row(crop.y + down.first(y)) + crop.x;
            if (blended || source != stretched) {
                scale_across(source, crop.w, across, line);
                stretched = blended ? nullptr : source;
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
