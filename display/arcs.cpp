// Arcs. X gives two angles; the system wants two points, and always turns counter-clockwise.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "display/gc.h"

using namespace pxx;

namespace {

// X measures angles in 64ths of a degree, so a full turn is 23040.
constexpr i64 kFullTurn = 360 * 64;

/// The cosine and sine of an angle; exact at the quarters, where nearly all arcs begin and end.
std::pair<double, double> direction(i64 angle) {
    constexpr std::pair<double, double> kQuarters[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The mask brings any count of quarters into the table, negative ones too: -5760 is quarter
    // -1, and -1 & 3 is 3, straight down. A computed cosine could be off by a hair, enough to tip
    // a centre on a half pixel to the wrong side when rounded.
    if (angle % (kFullTurn / 4) == 0) return kQuarters[angle / (kFullTurn / 4) & 3];
    const double radians =
        static_cast<double>(angle % kFullTurn) * 2 * std::numbers::pi / kFullTurn;
    return {std::cos(radians), std::sin(radians)};
}

LONG nearest(double value) { return static_cast<LONG>(std::lround(value)); }

struct ArcPoints {
    POINT start, end;
};

// A negative sweep runs clockwise in X, so the ends are put in rising order. Angle 5760 with sweep
// -5760 becomes 0 to 5760, from the right to the top.
ArcPoints arc_points(RECT box, i64 angle, i64 sweep) {
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    const auto point_at = [&](i64 t) {
        const auto [cos, sin] = direction(t);
        // The sine is subtracted because y grows downwards.
        return POINT{nearest(box.left + rx + rx * cos), nearest(box.top + ry - ry * sin)};
    };
    const i64 first = std::min(angle, angle + sweep), last = std::max(angle, angle + sweep);
    const POINT start = point_at(first);
    POINT end = point_at(last);

    // Two points alike mean the whole ellipse, so a very short arc goes one pixel further round.
    if (start.x == end.x && start.y == end.y && last - first < kFullTurn / 2) {
        const auto [cos, sin] = direction(last);
        // One step along the tangent, counter-clockwise: at angle 0 the sine is 0 and the cosine
        // 1, so the end moves up a pixel.
        end = {end.x - nearest(sin), end.y - nearest(cos)};
    }
    return {start, end};
}

// The angles are 64 bits wide so that adding two ints from a caller cannot overflow.
int draw_arc(Drawable drawable, GC gc, int x, int y, unsigned width, unsigned height, i64 angle,
             i64 sweep, Interior interior) {
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        if (is_negative(width) || is_negative(height) || sweep == 0) return;
        const RECT box = to_rect(x, y, width, height);
        const Applied applied = apply_gc(canvas, context, interior);
        // A longer sweep has to stop here, since its end points would show only the excess: 25000
        // would come out as an arc of 1960.
        if (std::abs(sweep) >= kFullTurn) {
            // The system leaves out the right and bottom edges of the box, while an X arc reaches
            // them, hence the + 1.
            Ellipse(canvas.mem_dc, box.left, box.top, box.right + 1, box.bottom + 1);
            return;
        }
        const auto [start, end] = arc_points(box, angle, sweep);
        // Only Chord and Pie fill; the arc mode of the GC chooses how the two ends are closed.
        const auto figure = interior == Interior::untouched ? Arc
                            : context.arc_mode == ArcChord  ? Chord
                                                            : Pie;
        figure(canvas.mem_dc, box.left, box.top, box.right + 1, box.bottom + 1, start.x, start.y,
               end.x, end.y);
    });
}

int draw_arcs(Drawable drawable, GC gc, const XArc* arcs, int count, Interior interior) {
    // Held over the whole list, so that no other thread taking this lock can draw between two
    // arcs.
    const Lock lock(g_mu);
    for (const XArc& a : list_of(arcs, count)) {
        draw_arc(drawable, gc, a.x, a.y, a.width, a.height, a.angle1, a.angle2, interior);
    }
    return arcs != nullptr;
}

}  // namespace

int XDrawArc(Display*, Drawable drawable, GC gc, int x, int y, unsigned width, unsigned height,
             int angle1, int angle2) {
    return draw_arc(drawable, gc, x, y, width, height, angle1, angle2, Interior::untouched);
}

int XFillArc(Display*, Drawable drawable, GC gc, int x, int y, unsigned width, unsigned height,
             int angle1, int angle2) {
    return draw_arc(drawable, gc, x, y, width, height, angle1, angle2, Interior::filled);
}

int XDrawArcs(Display*, Drawable drawable, GC gc, const XArc* arcs, int count) {
    return draw_arcs(drawable, gc, arcs, count, Interior::untouched);
}

int XFillArcs(Display*, Drawable drawable, GC gc, const XArc* arcs, int count) {
    return draw_arcs(drawable, gc, arcs, count, Interior::filled);
}
