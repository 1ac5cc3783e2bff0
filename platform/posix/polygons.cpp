/*
 * Draws polylines, polygons and rectangles by turning device points into a path that is filled row
 * by row, stroked, or both. Rectangle goes through Polygon, which gives paint_figure one step that
 * fills and one that strokes. The path and the filler's work lists sit in static buffers that the
 * next call overwrites, so drawing calls must not overlap.
 */
#include "platform/posix/paths.h"

namespace posix {
namespace {

/// A side of a polygon, over the rows whose centres it crosses.
struct Edge {
    int top, bottom;
    Point start;
    double slope;

    // The small bias absorbs rounding: a crossing computed as 5.00000001 still gives column 5, not
    // 6.
    int column(int y) const { return ceil_to_int(start.x + (y - start.y) * slope - 1e-7); }
};

/// Valid until the next call.
Path to_path(const POINT* points, int count) {
    static std::vector<Point> path;
    path.clear();
    for (int i = 0; i < count; ++i) path.push_back(to_point(points[i].x, points[i].y));
    return path;
}

}  // namespace

void fill_path(Painter& painter, Path path) {
    static std::vector<Edge> edges;
    static std::vector<int> crossings;

    edges.clear();
    int top = kMaxSide, bottom = 0;
    // Starting from the last point adds the closing side; the path must not be empty.
    Point previous = path.back();
    for (Point point : path) {
        const auto [a, b] =
            previous.y < point.y ? std::pair(previous, point) : std::pair(point, previous);
        previous = point;
        // The row at ceil(b.y) is left out, so where one side ends and the next goes on downwards,
        // their shared corner counts once. A level side gets no rows and is skipped before the
        // division by its zero height.
        const int first = std::max(ceil_to_int(a.y), painter.bounds().top);
        const int end = std::min(ceil_to_int(b.y), painter.bounds().bottom);
        if (first >= end) continue;
        edges.push_back({first, end, a, (b.x - a.x) / (b.y - a.y)});
        top = std::min(top, first);
        bottom = std::max(bottom, end);
    }

    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (const Edge& edge : edges) {
            if (y >= edge.top && y < edge.bottom) crossings.push_back(edge.column(y));
        }
        if (crossings.size() > 2) std::ranges::sort(crossings);
        // Even-odd rule: crossings 2, 4, 6, 9 fill columns 2 to 3 and 6 to 8. A lone pair needs no
        // sorting because minmax orders it.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const auto [left, right] = std::minmax(crossings[i], crossings[i + 1]);
            painter.fill(y, {left, right});
        }
    }
}

}  // namespace posix

using namespace posix;

BOOL Polyline(HDC dc, const POINT* points, int count) {
    if (count < 2) return false;
    Painter painter(*dc, dc->pen->pixel);
    stroke_path(painter, *dc->pen, to_path(points, count), Ends::open);
    return true;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    if (count < 2) return false;
    const Path path = to_path(points, count);
    paint_figure(
        *dc, [&](Painter& painter) { fill_path(painter, path); },
        [&](Painter& painter) { stroke_path(painter, *dc->pen, path, Ends::joined); });
    return true;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (is_empty({left, top, right, bottom})) return true;
    // The right and bottom edges lie outside: 0, 0, 10, 5 gives corners up to column 9 and row 4.
    const POINT corners[] = {
        {right - 1, top}, {left, top}, {left, bottom - 1}, {right - 1, bottom - 1}};
    return Polygon(dc, corners, 4);
}
