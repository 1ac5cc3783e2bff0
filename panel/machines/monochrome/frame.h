// The one-bit picture in which both machines' screens are composed, and what their test pictures
// have in common.
#pragma once

#include "base/dots.h"

namespace monochrome {

/// Drawing is clipped to the picture.
struct Frame : base::DotFrame {
    using DotFrame::DotFrame;

    void fill(Rect area, bool ink = true);
    /// Inks the pixels from (x, y) rightwards that are set in `dots`, high bit first.
    void add_dots(int x, int y, u8 dots);

    /// Inks each square of `block` pixels for which `lit(column, row)` holds.
    template <class Lit>
    void plot(int block, Lit lit) {
        for (int y = 0; y < height / block; ++y) {
            for (int x = 0; x < width / block; ++x) {
                if (lit(x, y)) fill({x * block, y * block, block, block});
            }
        }
    }
};

/// Whether the square of a distance lies from `inner` to `outer`.
constexpr bool on_ring(int dx, int dy, int inner, int outer) {
    const int squared = dx * dx + dy * dy;
    return squared >= inner && squared <= outer;
}

/// A border, two diagonals that mirror each other, and a chequerboard. All is counted in blocks.
struct TestCard {
    int block;      ///< its side in pixels
    Rect diagonal;  ///< the square that the falling one crosses
    Rect chequerboard;
    int square = 1;
};

void draw_test_card(Frame& frame, const TestCard& card);

/// A line of a test picture, from column 0.
struct TextLine {
    int row;
    const char* text;
    bool inverse = false;
};

}  // namespace monochrome
