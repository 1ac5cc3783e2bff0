// Points, lines, rectangles, polygons and copies.
#include <cmath>

#include "display/gc.h"

using namespace pxx;

namespace {

/// In the plain foreground, whatever the GC's function.
void fill(const DrawableImpl& canvas, const _XGC& gc, RECT area) {
    FillRect(canvas.mem_dc, &area, solid_brush(gc.foreground));
}

/// The system leaves out a line's last pixel, and X does not.
void draw_polyline(const DrawableImpl& canvas, const _XGC& gc, std::span<const POINT> points) {
    {
        const Applied applied = apply_gc(canvas, gc, Interior::untouched);
        Polyline(canvas.mem_dc, points.data(), static_cast<int>(points.size()));
    }
    fill(canvas, gc, to_rect(points.back().x, points.back().y, 1, 1));
}

/// The points in the drawable's coordinates. They last until the next call.
std::span<const POINT> resolve(std::span<const XPoint> points, int mode) {
    static std::vector<POINT> resolved;
    resolved.clear();
    i64 x = 0, y = 0;
    for (const XPoint& point : points) {
        x = point.x + (mode == CoordModePrevious ? x : 0);
        y = point.y + (mode == CoordModePrevious ? y : 0);
        resolved.push_back({within_reach(x), within_reach(y)});
    }
    return resolved;
}

/// Slides `end` along its line towards `other` until it is within reach, so that the slope holds.
POINT bring_near(POINT end, POINT other) {
    if (end.x == within_reach(end.x) && end.y == within_reach(end.y)) return end;
    const auto share = [](double from, double to) {
        return from == to ? 0 : (std::clamp<double>(from, -kFar, kFar) - from) / (to - from);
    };
    const double t = std::clamp(std::max(share(end.x, other.x), share(end.y, other.y)), 0.0, 1.0);
    const auto slide = [t](double from, double to) {
        return within_reach(std::llround(std::lerp(from, to, t)));
    };
    return {slide(end.x, other.x), slide(end.y, other.y)};
}

}  // namespace

int XDrawPoint(Display* display, Drawable drawable, GC gc, int x, int y) {
    return XFillRectangle(display, drawable, gc, x, y, 1, 1);
}

int XDrawPoints(Display*, Drawable drawable, GC gc, const XPoint* points, int count, int mode) {
    draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        for (const auto [x, y] : resolve(list_of(points, count), mode)) {
            fill(canvas, context, to_rect(x, y, 1, 1));
        }
    });
    return 1;
}

int XDrawLine(Display*, Drawable drawable, GC gc, int x1, int y1, int x2, int y2) {
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        const POINT ends[] = {bring_near({x1, y1}, {x2, y2}), bring_near({x2, y2}, {x1, y1})};
        draw_polyline(canvas, context, ends);
    });
}

int XDrawLines(Display*, Drawable drawable, GC gc, const XPoint* points, int count, int mode) {
    if (!points || count < 2) return 0;
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        draw_polyline(canvas, context, resolve(list_of(points, count), mode));
    });
}

int XDrawSegments(Display* display, Drawable drawable, GC gc, const XSegment* segments, int count) {
    const Lock lock(g_mu);
    for (const XSegment& s : list_of(segments, count)) {
        XDrawLine(display, drawable, gc, s.x1, s.y1, s.x2, s.y2);
    }
    return segments != nullptr;
}

int XDrawRectangle(Display*, Drawable drawable, GC gc, int x, int y, unsigned width,
                   unsigned height) {
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        if (is_negative(width) || is_negative(height)) return;
        const RECT box = to_rect(x, y, width, height);
        const Applied applied = apply_gc(canvas, context, Interior::untouched);
        Rectangle(canvas.mem_dc, box.left, box.top, box.right + 1, box.bottom + 1);
    });
}

int XDrawRectangles(Display* display, Drawable drawable, GC gc, const XRectangle* rectangles,
                    int count) {
    const Lock lock(g_mu);
    for (const XRectangle& r : list_of(rectangles, count)) {
        XDrawRectangle(display, drawable, gc, r.x, r.y, r.width, r.height);
    }
    return 1;
}

int XFillRectangle(Display*, Drawable drawable, GC gc, int x, int y, unsigned width,
                   unsigned height) {
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        fill(canvas, context, to_rect(x, y, width, height));
    });
}

int XFillRectangles(Display*, Drawable drawable, GC gc, const XRectangle* rectangles, int count) {
    draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        for (const XRectangle& r : list_of(rectangles, count)) {
            fill(canvas, context, to_rect(r.x, r.y, r.width, r.height));
        }
    });
    return 1;
}

int XFillPolygon(Display*, Drawable drawable, GC gc, const XPoint* points, int count, int,
                 int mode) {
    if (!points || count < 3) return 0;
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        const Applied applied = apply_gc(canvas, context, Interior::filled);
        Polygon(canvas.mem_dc, resolve(list_of(points, count), mode).data(), count);
    });
}

int XCopyArea(Display*, Drawable source, Drawable destination, GC gc, int source_x, int source_y,
              unsigned width, unsigned height, int x, int y) {
    const Lock lock(g_mu);
    const DrawableImpl* from = find_canvas(source);
    if (!from) return 0;
    return draw(destination, gc, [&](const DrawableImpl& canvas, const _XGC&) {
        const RECT area =
            cut_to(to_rect(source_x, source_y, width, height), from->width, from->height);
        if (is_empty(area)) return;
        BitBlt(canvas.mem_dc, within_reach(i64{x} - source_x + area.left),
               within_reach(i64{y} - source_y + area.top), area.right - area.left,
               area.bottom - area.top, from->mem_dc, area.left, area.top, SRCCOPY);
    });
}
