// Points, and rectangles plain and rounded.
#pragma once

#include <algorithm>

struct Point {
    int x, y;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;

    // The right and bottom edges lie just outside.
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(int px, int py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }

    constexpr Rect moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    /// Smaller by `margin` on every side; larger for a negative one.
    constexpr Rect inset(int margin) const {
        return {x + margin, y + margin, w - 2 * margin, h - 2 * margin};
    }
    constexpr Rect at_least(int width, int height) const {
        return {x, y, std::max(w, width), std::max(h, height)};
    }
    /// The largest corner radius up to `radius` that fits.
    constexpr int fit_radius(int radius) const { return std::min(radius, std::min(w, h) / 2); }

    friend constexpr bool operator==(Rect, Rect) = default;
};

constexpr bool rounded_contains(Rect r, int radius, int x, int y) {
    if (!r.contains(x, y)) return false;
    const int e = r.fit_radius(radius);
    if (e < 1) return true;
    // Not std::clamp: where two corners meet, the centres cross by one pixel.
    const auto distance = [](int v, int low, int high) {
        return v < low ? low - v : v > high ? v - high : 0;
    };
    const int dx = distance(x, r.x + e, r.right() - e - 1);
    const int dy = distance(y, r.y + e, r.bottom() - e - 1);
    return dx * dx + dy * dy <= e * e;
}
