/*
 * Turns rectangles that may overlap into horizontal bands of separate column spans. The
 * constructor clips and sorts them, then calls add_band for one stretch of rows after another,
 * from top to bottom. add_band also extends the row index through which for_each_piece finds its
 * first band.
 */
#include "platform/posix/region.h"

namespace posix {

Region::Region(std::span<const RECT> rectangles) {
    std::vector<RECT> waiting;
    for (RECT r : rectangles) {
        r = intersection(r, {0, 0, kMaxSide, kMaxSide});
        if (is_empty(r)) continue;
        waiting.push_back(r);
        bounds_ = hull(bounds_, r);
    }
    std::ranges::sort(waiting, {}, &RECT::top);

    // Sweep downwards, stopping wherever a rectangle begins or ends.
    std::vector<RECT> crossing;
    auto next = waiting.begin();
    // Rows 0 to 10 and 4 to 20 make the sweep stop at 4, 10 and 20. As y never passes next->top,
    // testing for equality below misses no rectangle.
    for (int y = bounds_.top; y < bounds_.bottom;) {
        std::erase_if(crossing, [y](RECT r) { return r.bottom <= y; });
        while (next != waiting.end() && next->top == y) crossing.push_back(*next++);
        std::ranges::sort(crossing, {}, &RECT::left);

        y = next != waiting.end() ? next->top : bounds_.bottom;
        for (RECT r : crossing) y = std::min(y, r.bottom);
        add_band(y, crossing);
    }
}

void Region::add_band(int bottom, std::span<const RECT> crossing) {
    const auto first = static_cast<u32>(spans_.size());
    for (RECT r : crossing) {
        // Relies on `crossing` being sorted by left edge. Touching spans merge, so rows that look
        // alike have equal lists; the size check keeps the band above out of it.
        if (spans_.size() > first && r.left <= spans_.back().right) {
            spans_.back().right = std::max(spans_.back().right, r.right);
        } else {
            spans_.push_back({r.left, r.right});
        }
    }

    const auto added = spans_.begin() + first;
    if (!bands_.empty() &&
        std::equal(spans_.begin() + bands_.back().first_span, added, added, spans_.end())) {
        spans_.resize(first);
        bands_.back().bottom = bottom;
    } else {
        bands_.push_back({bottom, first, static_cast<u32>(spans_.size())});
    }
    // Gives the new rows the last band's index. Each band has at least one row, so kMaxSide keeps
    // the index within u16.
    band_of_row_.resize(bottom - bounds_.top, static_cast<u16>(bands_.size() - 1));
}

}  // namespace posix
