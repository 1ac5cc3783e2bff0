// Ellipses and their arcs, pies and chords. Each visible row is worked out on its own, so the cost
// does not depend on how much of the figure lies outside the bitmap.
#include <numbers>

#include "platform/posix/paths.h"

namespace posix {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

/// The ellipse through the middles of a box's outermost pixels.
struct Oval {
    explicit Oval(RECT box)
        : box(box),
          rx((box.right - box.left - 1) / 2.0),
          ry((box.bottom - box.top - 1) / 2.0),
          centre{box.left + rx, box.top + ry},
          flatness(ry > 0 ? 1 / (ry * ry) : 0) {}

    /// The pixels nearest to the curve, across or down, and all between them.
    Span row(int y) const {
        if (y < box.top || y >= box.bottom) return {};
        const double dy = std::abs(y - centre.y);
        const double reach = std::max(half_width(dy) + 0.5, half_width(std::max(dy - 0.5, 0.0)));
        const int inset = ceil_to_int(rx - reach);
        return {box.left + inset, box.right - inset};
    }

    double half_width(double dy) const {
        return rx * std::sqrt(std::max(1 - dy * dy * flatness, 0.0));
    }

    /// Where a ray from the centre meets the curve, as the angle that `at` takes.
    double angle_of(Point ray) const { return std::atan2(-ray.y * rx, ray.x * ry); }
    Point at(double angle) const {
        return centre + Point{rx * std::cos(angle), -ry * std::sin(angle)};
    }
    /// The same meeting point, without the angle.
    Point rim(Point ray) const {
        const Point stretched = {ray.x * ry, ray.y * rx};
        const double length = std::sqrt(dot(stretched, stretched));
        return length > 0 ? centre + ray * (rx * ry / length) : centre;
    }

    RECT box;
    double rx, ry;
    Point centre;
    double flatness;
};

/// The pixels on a line and to its left. Without a heading, that is all of them.
class HalfPlane {
public:
    HalfPlane() = default;
    HalfPlane(Point origin, Point heading)
        : origin_(origin), heading_(heading), slope_(heading.y ? heading.x / heading.y : 0) {}

    Span cut(int y, Span span) const {
        constexpr double kSlack = 1e-6;
        const double dy = y - origin_.y;
        if (heading_.y == 0) return dy * heading_.x <= kSlack ? span : Span{};
        const double x = origin_.x + dy * slope_;
        if (heading_.y > 0) return {std::max(span.left, ceil_to_int(x - kSlack)), span.right};
        return {span.left, std::min(span.right, floor_to_int(x + kSlack) + 1)};
    }

private:
    Point origin_, heading_;
    double slope_ = 0;
};

/// The part of the plane that a figure keeps of its ellipse.
struct Sector {
    HalfPlane first = {}, second = {};
    bool reflex = false;                          ///< either half plane will do
    bool only_above = false, only_below = false;  ///< of the centre

    /// The rows of an ellipse that can have any of it.
    RECT rows(const Oval& oval, RECT bounds) const {
        RECT area = intersection(oval.box, bounds);
        if (is_empty(area)) return {};
        if (only_above) area.bottom = std::min(area.bottom, floor_to_int(oval.centre.y) + 1);
        if (only_below) area.top = std::max(area.top, ceil_to_int(oval.centre.y));
        return area;
    }

    void fill(Painter& painter, int y, Span span) const {
        if (reflex) painter.fill(y, first.cut(y, span));
        painter.fill(y, second.cut(y, reflex ? span : first.cut(y, span)));
    }
};

enum class Closure { none, pie, chord };

class Figure {
public:
    explicit Figure(RECT box) : oval_(box) {}

    Figure(RECT box, Point from, Point to, Closure closure)
        : oval_(box), from_(from - oval_.centre), to_(to - oval_.centre), closure_(closure) {
        const double turn = cross(from_, to_);
        whole_ = turn == 0 && dot(from_, to_) >= 0;
        if (whole_) return;
        const bool reflex = turn<0, narrow = turn> 0;
        wedge_ = {.first = {oval_.centre, from_},
                  .second = {oval_.centre, to_ * -1},
                  .reflex = reflex,
                  .only_above = narrow && from_.y <= 0 && to_.y <= 0,
                  .only_below = narrow && from_.y >= 0 && to_.y >= 0};
    }

    void fill(Painter& painter) const {
        Sector sector = wedge_;
        if (closure_ == Closure::chord && !whole_) {
            const Point end = oval_.rim(to_);
            sector = {.first = {end, oval_.rim(from_) - end}};
        }
        const RECT rows = sector.rows(oval_, painter.bounds());
        for (int y = rows.top; y < rows.bottom; ++y) sector.fill(painter, y, oval_.row(y));
    }

    /// `curve_is_drawn`: the fill has covered all that a thin pen would of the curve.
    void outline(Painter& painter, const Pen& pen, bool curve_is_drawn) const {
        if (pen.width > 1 || pen.dashed) {
            const bool open = closure_ == Closure::none && !whole_;
            return stroke_path(painter, pen, flattened(), open ? Ends::open : Ends::joined);
        }
        if (!curve_is_drawn) thin_curve(painter);
        if (whole_ || closure_ == Closure::none) return;

        // Towards the curve, so that the pixel left out is one that might stick out of it.
        const Point start = oval_.rim(from_), end = oval_.rim(to_);
        const Point middle = closure_ == Closure::pie ? oval_.centre : (start + end) * 0.5;
        for (Point tip : {start, end}) {
            const Point line[] = {middle, tip};
            stroke_path(painter, pen, line, Ends::open);
        }
    }

private:
    void thin_curve(Painter& painter) const {
        const RECT rows = wedge_.rows(oval_, painter.bounds());
        for (int y = rows.top; y < rows.bottom; ++y) {
            // What the next row outwards does not cover, and at least the pixel at each end.
            const Span row = oval_.row(y);
            const Span next = oval_.row(y < oval_.centre.y ? y - 1 : y + 1);
            if (next == Span{}) {
                wedge_.fill(painter, y, row);
            } else {
                wedge_.fill(painter, y, {row.left, std::max(next.left, row.left + 1)});
                wedge_.fill(painter, y, {std::min(next.right, row.right - 1), row.right});
            }
        }
    }

    /// As straight pieces that stray a twentieth of a pixel at most. Valid until the next call.
    Path flattened() const {
        static std::vector<Point> path;
        const double start = whole_ ? 0 : oval_.angle_of(from_);
        double sweep = whole_ ? kTurn : oval_.angle_of(to_) - start;
        if (sweep < 0) sweep += kTurn;
        const int pieces = 1 + ceil_to_int(1.6 * sweep * std::sqrt(std::max(oval_.rx, oval_.ry)));

        path.clear();
        for (int i = 0; i <= pieces; ++i) path.push_back(oval_.at(start + sweep * i / pieces));
        if (closure_ == Closure::pie && !whole_) path.push_back(oval_.centre);
        return path;
    }

    Oval oval_;
    Point from_, to_;  ///< the rays, from the centre
    Closure closure_ = Closure::none;
    bool whole_ = true;
    Sector wedge_;
};

BOOL paint_closed(const DeviceContext& dc, const Figure& figure) {
    const bool one_color = !dc.brush->hollow && dc.brush->pixel == dc.pen->pixel;
    paint_figure(
        dc, [&](Painter& painter) { figure.fill(painter); },
        [&](Painter& painter) { figure.outline(painter, *dc.pen, one_color); });
    return true;
}

}  // namespace
}  // namespace posix

using namespace posix;

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return paint_closed(*dc, Figure({left, top, right, bottom}));
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return paint_closed(
        *dc, {{left, top, right, bottom}, to_point(x1, y1), to_point(x2, y2), Closure::pie});
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return paint_closed(
        *dc, {{left, top, right, bottom}, to_point(x1, y1), to_point(x2, y2), Closure::chord});
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    Painter painter(*dc, dc->pen->pixel);
    Figure({left, top, right, bottom}, to_point(x1, y1), to_point(x2, y2), Closure::none)
        .outline(painter, *dc->pen, false);
    return true;
}
