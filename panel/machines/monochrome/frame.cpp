/*
 * Draws rectangles, rows of eight dots and the test card into a one-bit frame, each clipped to its
 * edges.
 */
#include "panel/machines/monochrome/frame.h"

#include "base/bits.h"

namespace monochrome {

// With `ink` false this clears the area instead. An area wholly outside the frame changes nothing.
void Frame::fill(Rect area, bool ink) {
    const int left = std::max(area.x, 0), right = std::min(area.right(), width);
    if (left >= right) return;
    for (int y = std::max(area.y, 0); y < std::min(area.bottom(), height); ++y) {
        std::fill_n(row(y) + left, right - left, ink);
    }
}

void Frame::add_dots(int x, int y, u8 dots) {
    if (dots == 0 || y < 0 || y >= height) return;
    u8* line = row(y);
    // Dots beyond either edge are skipped: at x = -3, i starts at 3, so bit 4 lands in column 0.
    // The OR keeps ink that is already there.
    for (int i = std::max(-x, 0), end = std::min(width - x, 8); i < end; ++i) {
        line[x + i] |= base::bit(dots, 7 - i);
    }
}

void draw_test_card(Frame& frame, const TestCard& card) {
    const Rect all{0, 0, frame.width / card.block, frame.height / card.block};
    const auto on_diagonal = [&](int x, int y) {
        return card.diagonal.contains(x, y) && x - card.diagonal.x == y - card.diagonal.y;
    };
    // plot only adds ink, so what the frame already shows stays. The second diagonal is the first
    // with x mirrored: in 64 columns, column 60 tests as 3.
    frame.plot(card.block, [&](int x, int y) {
        return !all.inset(1).contains(x, y) || on_diagonal(x, y) || on_diagonal(all.w - 1 - x, y) ||
               (card.chequerboard.contains(x, y) && (x / card.square + y / card.square) % 2 == 1);
    });
}

}  // namespace monochrome
