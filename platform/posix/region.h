// Sets of pixels, kept as horizontal bands so that clipping costs by the rows that it touches.
#pragma once

#include <algorithm>

#include "platform/posix/types.h"

namespace posix {

/// No bitmap is wider or higher.
inline constexpr int kMaxSide = 32767;

constexpr bool is_empty(RECT r) { return r.left >= r.right || r.top >= r.bottom; }

constexpr RECT intersection(RECT a, RECT b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

/// The smallest rectangle around both.
constexpr RECT hull(RECT a, RECT b) {
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// Columns of one row; `right` lies just outside.
struct Span {
    int left = 0, right = 0;

    friend constexpr bool operator==(Span, Span) = default;
};

class Region {
public:
    /// The union of `rectangles`, as far as it could lie in a bitmap.
    explicit Region(std::span<const RECT> rectangles);

    RECT bounds() const { return bounds_; }

    /// Cuts `area`, which lies within the bounds and is not empty, into its pieces in the region.
    void for_each_piece(RECT area, auto visit) const {
        const Band* band = &bands_[band_of_row_[area.top - bounds_.top]];
        for (int top = area.top; top < area.bottom; top = band++->bottom) {
            const int bottom = std::min(band->bottom, area.bottom);
            for (u32 i = band->first_span; i < band->end_span; ++i) {
                const int left = std::max(spans_[i].left, area.left);
                const int right = std::min(spans_[i].right, area.right);
                if (left < right) visit(RECT{left, top, right, bottom});
            }
        }
    }

private:
    /// Rows that are all alike, from where the band above ends. A gap is a band without spans.
    struct Band {
        int bottom;
        u32 first_span, end_span;
    };

    void add_band(int bottom, std::span<const RECT> crossing);

    RECT bounds_{};
    std::vector<Band> bands_;
    std::vector<Span> spans_;
    std::vector<u16> band_of_row_;
};

}  // namespace posix
