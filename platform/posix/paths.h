// Figures with straight sides: filled, or traced with a pen.
//
// Whole coordinates are the centres of pixels. A pixel belongs to a figure when its centre does;
// on the boundary, the left and top sides count as inside.
#pragma once

#include <cmath>

#include "platform/posix/painter.h"

namespace posix {

struct Point {
    double x = 0, y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
    friend constexpr bool operator==(Point, Point) = default;
};

constexpr Point to_point(int x, int y) { return {1.0 * x, 1.0 * y}; }
constexpr double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
/// Positive when `b` lies counter-clockwise of `a` on the screen.
constexpr double cross(Point a, Point b) { return a.y * b.x - a.x * b.y; }

/// Rounds down, and keeps what lies far outside any bitmap from overflowing.
constexpr int floor_to_int(double value) {
    value = std::clamp(value, -1e9, 1e9);
    const int truncated = static_cast<int>(value);
    return truncated - (value < truncated);
}
constexpr int ceil_to_int(double value) { return -floor_to_int(-value); }

using Path = std::span<const Point>;
enum class Ends { open, joined };

/// By the even-odd rule.
void fill_path(Painter& painter, Path path);

void stroke_path(Painter& painter, const Pen& pen, Path path, Ends ends);

/// Fills a figure with the brush and outlines it with the pen. In one colour, they are one figure.
void paint_figure(const DeviceContext& dc, auto fill, auto outline) {
    const bool filled = !dc.brush->hollow, alike = dc.brush->pixel == dc.pen->pixel;
    if (filled && !alike) {
        Painter painter(dc, dc.brush->pixel);
        fill(painter);
    }
    Painter painter(dc, dc.pen->pixel);
    if (filled && alike) fill(painter);
    outline(painter);
}

}  // namespace posix
