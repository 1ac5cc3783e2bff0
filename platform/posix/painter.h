// Where every shape ends up: rectangles and spans of one colour, clipped and mixed into a bitmap.
#pragma once

#include "platform/posix/objects.h"

namespace posix {

/// Sets the visible pixels of `area`, whatever the mix mode.
void fill_visible(const DeviceContext& dc, RECT area, u32 pixel);

/// Paints one figure. Its parts may overlap: each pixel is mixed once.
class Painter : Pinned {
public:
    Painter(const DeviceContext& dc, u32 pixel);
    ~Painter();

    /// Nothing outside is visible, so nothing outside need be worked out.
    RECT bounds() const { return dc_.bounds; }

    void fill(RECT area) {
        if (toggles_) [[unlikely]] {
            toggled_.push_back(intersection(area, bounds()));
        } else {
            fill_visible(dc_, area, pixel_);
        }
    }
    void fill(int y, Span span) { fill({span.left, y, span.right, y + 1}); }

private:
    const DeviceContext& dc_;
    u32 pixel_;
    bool toggles_;  ///< the pixel is XORed in, and so not before the figure is whole
    std::vector<RECT> toggled_;
};

}  // namespace posix
