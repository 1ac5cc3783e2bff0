/*
 * Derives every part of the drawn machine from the body's rectangle. The constructor works
 * outwards in, so its order matters: the deck sets the housing's height, the housing the glass's,
 * and the glass the picture, while the drive takes the width that the keys leave.
 */
#include "panel/layout.h"

namespace panel {
namespace {

constexpr int kLeastWidth = 320, kLeastHeight = 260;

RoundedRect rounded(Rect r, int radius) { return {r, r.fit_radius(radius)}; }

// About a quarter of the body, unless that leaves 189 pixels or fewer above it. A body 600 high
// gets 156; one 260 high would get 110 but falls back to 84.
int deck_height(int body_height) {
    const int height = std::clamp(body_height * 26 / 100, 110, 210);
    return height >= body_height - 189 ? std::max(body_height - 190, 84) : height;
}

}  // namespace

// Sizes come first, as the position limits use them. Each upper limit is raised to its lower one,
// which std::clamp requires when the window is too small.
RigGeom riggeom_clamp(RigGeom body, int window_width, int window_height) {
    body.w = std::clamp(body.w, kLeastWidth, std::max(window_width, kLeastWidth));
    body.h = std::clamp(body.h, kLeastHeight, std::max(window_height, kLeastHeight));
    body.x = std::clamp(body.x, 0, std::max(window_width - body.w, 0));
    body.y = std::clamp(body.y, 0, std::max(window_height - body.h, 0));
    return body;
}

// The radius bounds the search, so a row outside the rectangle ends it too.
int RoundedRect::row_inset(int row) const {
    int inset = 0;
    while (inset < fit_radius(radius) && !contains(x + inset, row)) ++inset;
    return inset;
}

Layout::Layout(RigGeom geometry) {
    const auto [x, y, w, h] = geometry;
    body = rounded(geometry, std::clamp(std::min(w, h) / 32, 8, 18));
    deck = {x, body.bottom() - deck_height(h), w, deck_height(h)};
    housing = rounded({x + 8, y + 32, w - 16, deck.y - 6 - (y + 32)}, body.radius + 4);

    const Rect glass{x + 24, y + 42, w - 48, std::max(housing.h - 42, 40)};
    screen = rounded(glass, std::clamp(std::min(glass.w, glass.h) / 40, 6, 12));
    // Clear of the innermost ring, whose corners cut in by a third of their radius at most.
    const int innermost = std::max(screen.radius - 2 * (kGlassRings - 1), 0);
    // A glass radius of 12 leaves 6 innermost, for an inset of 7 + 2 = 9.
    picture = screen.inset(2 * kGlassRings - 1 + innermost / 3);

    // Ends 8 pixels above the buttons; the lowest deck, 84, leaves it 1 pixel high.
    keys = {x + 18, deck.y + 31, (w - 36) * 66 / 100, deck.h - 31 - 52};
    drive = {keys.right() + 12, keys.y, body.right() - 18 - (keys.right() + 12), keys.h};
    gauge = w > 879 ? w / 220 : 3;
}

RoundedRect Layout::button(int i) const {
    // The six share the body's width, with 10 pixels before each and after the last.
    const int width = (body.w - 70) / kButtonCount;
    return {{body.x + 10 + i * (width + 10), body.bottom() - 44, width, 30}, 9};
}

}  // namespace panel
