// Tracing a path: pixel by pixel with a thin pen, as bars, caps and joins with a wide one.
#include <cstdlib>
#include <optional>

#include "platform/posix/paths.h"

namespace posix {
namespace {

// In pen widths.
constexpr int kDashLength = 3, kDashPeriod = 4;
constexpr double kMiterLimit = 10;

// Halves round up: 2.5 gives 3 and -0.5 gives 0.
POINT nearest_pixel(Point p) { return {floor_to_int(p.x + 0.5), floor_to_int(p.y + 0.5)}; }

/// Draws all but the last pixel and returns how many those are. `travelled` places the dashes.
int thin_line(Painter& painter, POINT from, POINT to, bool dashed, i64 travelled) {
    // Mirror a steep line about the diagonal, so that there is one pixel to each x.
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    // Swapping twice restores the original, so this serves both to enter the mirrored coordinates
    // and to leave them.
    const auto turned = [steep](RECT r) {
        return steep ? RECT{r.top, r.left, r.bottom, r.right} : r;
    };
    const auto [x0, y0, x1, y1] = turned({from.x, from.y, to.x, to.y});
    const int length = std::abs(x1 - x0);
    const RECT bounds = turned(painter.bounds());
    // The range is half open and leaves out x1 in either direction: from 10 to 4 it is 5 up to 11.
    const int left = std::max(x0 < x1 ? x0 : x1 + 1, bounds.left);
    const int right = std::min(x0 < x1 ? x1 : x0 + 1, bounds.right);
    // The full length is returned even when nothing shows, to keep later dashes in place. A line
    // of no length also ends here, so `run` below is never 0.
    if (left >= right) return length;
    if (y0 == y1 && !dashed) {
        painter.fill(turned({left, y0, right, y0 + 1}));
        return length;
    }

    // Walk rightwards from the first visible pixel. Halfway between two rows, the upper one wins.
    const i64 rise = 2 * i64{x0 < x1 ? y1 - y0 : y0 - y1}, run = 2 * i64{length};
    // The error is the fraction of a row, in units of `run`. From (0, 0) to (4, 2) it starts at 3
    // with a rise of 4 and a run of 8, which gives pixels 0 and 1 in row 0, and 2 and 3 in row 1.
    i64 error = rise * (left - x0) + length - 1;
    int y = y0 + static_cast<int>(error / run);
    error %= run;
    // Division rounds towards zero, so a negative remainder means one row further up.
    if (error < 0) error += run, --y;

    for (int x = left, start = left; x < right; ++x) {
        error += rise;
        const int step = (error >= run) - (error < 0);
        // Pixels in one row are gathered into a single fill; the last visible one must end it.
        if (step == 0 && !dashed && x + 1 < right) continue;
        // Counted from x0, not from the left, so that dashes follow the path's direction.
        // Distances 0 to 2 are drawn and 3 is a gap.
        if (!dashed || (travelled + std::abs(x - x0)) % kDashPeriod < kDashLength) {
            painter.fill(turned({start, y, x + 1, y + 1}));
        }
        start = x + 1;
        y += step;
        error -= step * run;
    }
    return length;
}

void stroke_thin(Painter& painter, const Pen& pen, Path path, Ends ends) {
    const POINT first = nearest_pixel(path.front());
    POINT from = first;
    i64 travelled = 0;
    for (Point point : path.subspan(1)) {
        const POINT to = nearest_pixel(point);
        travelled += thin_line(painter, from, to, pen.dashed, travelled);
        from = to;
    }
    if (ends == Ends::open) return;
    travelled += thin_line(painter, from, first, pen.dashed, travelled);
    // A closed path that shrinks to one pixel would otherwise leave no mark.
    if (travelled == 0) painter.fill(first.y, {first.x, first.x + 1});
}

// Strokes one path per object, since the position, headings and dash phase carry over from segment
// to segment.
class WidePen {
public:
    WidePen(Painter& painter, const Pen& pen)
        : painter_(painter),
          pen_(pen),
          radius_(pen.width / 2.0),
          shift_(pen.width % 2 ? Point{} : Point{-0.5, -0.5}) {}

    void stroke(Path path, Ends ends) {
        const Point start = path.front() + shift_;
        position_ = start;
        for (Point point : path.subspan(1)) line_to(point + shift_);
        if (ends == Ends::joined) line_to(start);

        // A path without length has no heading. Two opposite caps make it a dot, square or round;
        // a flat cap draws nothing.
        if (!first_heading_) {
            cap(start, {1, 0});
            cap(start, {-1, 0});
        } else if (ends == Ends::joined) {
            join(start, heading_, *first_heading_);
        } else {
            cap(start, *first_heading_ * -1);
            if (is_down()) cap(position_, heading_);
        }
    }

private:
    /// Half the pen's width, to the left of `heading`.
    Point side(Point heading) const { return Point{heading.y, -heading.x} * radius_; }
    // A solid pen never moves its phase from 0, and so is always down.
    bool is_down() const { return phase_ < kDashLength * pen_.width; }

    void line_to(Point to) {
        const Point way = to - position_;
        const double length = std::sqrt(dot(way, way));
        // The position stays put, so very short steps add up until they are long enough to have a
        // direction.
        if (length < 1e-6) return;
        const Point heading = {way.x / length, way.y / length};
        if (!first_heading_) {
            first_heading_ = heading;
        } else if (is_down()) {
            join(position_, heading_, heading);
        }
        heading_ = heading;
        pen_.dashed ? dashes(length) : bar(position_, to, heading);
        position_ = to;
    }

    void dashes(double length) {
        for (Point from = position_; length > 0;) {
            const bool down = is_down();
            // Where the present stretch ends, measured from the start of the dash: for width 5, a
            // dash at 15 and a gap at 20.
            const double change = (down ? kDashLength : kDashPeriod) * pen_.width;
            const double step = std::min(change - phase_, length);
            const Point to = from + heading_ * step;
            if (down) bar(from, to, heading_);
            if (step < length) {
                // Caps face into the gap: forwards at the end of a dash, backwards at the start of
                // the next.
                cap(to, heading_ * (down ? 1 : -1));
                phase_ = down ? change : 0;
            } else {
                phase_ += step;
            }
            length -= step;
            from = to;
        }
    }

    void bar(Point from, Point to, Point heading) {
        const Point s = side(heading);
        const Point corners[] = {from + s, to + s, to - s, from - s};
        fill_path(painter_, corners);
    }

    void disc(Point centre) {
        // With radius 1.4 the rows of a three-pixel disc are 1, 3 and 1 pixels wide; with 1.5 each
        // would be 3.
        const double radius = radius_ - 0.1;  // or a three-pixel disc would be a square
        const int top = std::max(ceil_to_int(centre.y - radius), painter_.bounds().top);
        const int bottom = std::min(ceil_to_int(centre.y + radius), painter_.bounds().bottom);
        for (int y = top; y < bottom; ++y) {
            const double dy = y - centre.y;
            const double reach = std::sqrt(std::max(radius * radius - dy * dy, 0.0));
            painter_.fill(y, {ceil_to_int(centre.x - reach), ceil_to_int(centre.x + reach)});
        }
    }

    void cap(Point end, Point outwards) {
        if (pen_.cap == PS_ENDCAP_ROUND) disc(end);
        if (pen_.cap == PS_ENDCAP_SQUARE) bar(end, end + outwards * radius_, outwards);
    }

    /// Fills the notch that two bars leave on the outside of a bend.
    void join(Point corner, Point in, Point out) {
        if (pen_.join == PS_JOIN_ROUND) disc(corner);
        // side() points left of the heading. In a turn to the left the notch is on the right, so
        // the sign flips.
        const double outside = cross(in, out) > 0 ? -1 : 1;
        const Point a = side(in) * outside, b = side(out) * outside;
        const double openness = 1 + dot(in, out);  // 2 straight on, 0 straight back
        // The tip lies sqrt(2 / openness) half widths from the corner, so this holds it to ten. It
        // also keeps the division below away from zero. At a right angle the openness is 1 and the
        // tip is a + b.
        const bool mitred = pen_.join == PS_JOIN_MITER && openness * kMiterLimit * kMiterLimit >= 2;
        // With `a` as the tip, the figure shrinks to the triangle of a bevel.
        const Point tip = mitred ? (a + b) * (1 / openness) : a;
        const Point notch[] = {corner, corner + a, corner + tip, corner + b};
        fill_path(painter_, notch);
    }

    Painter& painter_;
    const Pen& pen_;
    const double radius_;
    // With the shift, a pen of width 2 at pixel 5 spans 3.5 to 5.5 and covers pixels 4 and 5.
    const Point shift_;  ///< an even width has its middle between pixels
    Point position_, heading_;
    std::optional<Point> first_heading_;
    double phase_ = 0;  ///< how far into a dash and its gap
};

}  // namespace

void stroke_path(Painter& painter, const Pen& pen, Path path, Ends ends) {
    // Pen raises a width of 0 to 1, so that is thin too. Thin lines ignore the cap and join
    // styles.
    pen.width == 1 ? stroke_thin(painter, pen, path, ends)
                   : WidePen(painter, pen).stroke(path, ends);
}

}  // namespace posix
