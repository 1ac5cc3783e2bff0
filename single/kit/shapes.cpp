/*
 * Draws the basic shapes, lines and labels on an X surface that the larger units are put together
 * from. They share one graphics context, so a method sets its colour just before it draws, and a
 * thick stroke puts the line style back afterwards. A Kit takes the power state and the font when
 * it is built, and `Widget::draw` builds a new one for each picture.
 */
#include <cmath>

#include "single/font/rigfont.h"
#include "single/kit/kit.h"
#include "single/shell/widget.h"

namespace kit {
namespace {

/// How far a corner of this radius has drawn in, `depth` rows from the top or bottom edge.
int corner_inset(int radius, int depth) {
    // With radius 10, the edge at depth 0 is 10 in, at depth 2 it is 10 - sqrt(100 - 64) = 4 in,
    // and from depth 10 on it is straight.
    if (depth >= radius) return 0;
    const int rise = radius - depth;
    return radius - static_cast<int>(std::sqrt(radius * radius - rise * rise));
}

}  // namespace

Kit::Kit(const PxSurface& surface, SStyle_Manager& styles, Rect desk, bool powered)
    : surface(surface), desk(desk), powered(powered), font_(styles.current_style().font) {}

void Kit::set_color(Srgb c) const { single::set_color(surface, c); }

void Kit::fill(Rect r, Srgb c) const {
    set_color(c);
    surface.fill(r);
}

void Kit::grad_v(Rect r, Srgb top, Srgb bottom, int radius) const {
    if (r.empty()) return;
    // A height of 100 gives 20 bands of 5 rows. Under 8 rows some bands have `from == to`, and the
    // fill makes them one row high. The lower limit also keeps the divisor `bands - 1` above zero.
    const int bands = std::clamp(r.h / 5, 8, 30);
    for (int i = 0; i < bands; ++i) {
        const int from = i * r.h / bands, to = (i + 1) * r.h / bands;
        const int inset = corner_inset(radius, std::min(from, r.h - from - 1));
        fill({r.x + inset, r.y + from, std::max(r.w - 2 * inset, 1), std::max(to - from, 1)},
             top.toward(bottom, i, bands - 1));
    }
}

void Kit::fill_rounded(Rect r, int radius, Srgb c) const {
    set_color(c);
    surface.fill_rounded(r, radius);
}

void Kit::frame_rounded(Rect r, int radius, Srgb c) const {
    set_color(c);
    surface.frame_rounded(r, radius);
}

void Kit::ellipse_fill(Rect r, Srgb c) const {
    set_color(c);
    surface.fill_ellipse(r.at_least(1, 1));
}

void Kit::poly_fill(Points points, Srgb c) const {
    if (points.size() < 3) return;
    // Kept between calls to reuse its storage, so two threads must not be in here at once.
    static std::vector<XPoint> corners;
    corners.clear();
    for (const Point p : points) corners.push_back({i16(p.x), i16(p.y)});
    set_color(c);
    XFillPolygon(surface.dpy, surface.win, surface.gc, corners.data(), int(corners.size()), Complex,
                 CoordModeOrigin);
}

void Kit::thick_line(int x0, int y0, int x1, int y1, int width, Srgb c) const {
    const XSegment line[] = {segment(x0, y0, x1, y1)};
    thick_lines(line, width, c);
}

void Kit::thick_lines(std::span<const XSegment> segments, int width, Srgb c) const {
    set_color(c);
    XSetLineAttributes(surface.dpy, surface.gc, std::max(width, 1), LineSolid, CapRound, JoinRound);
    XDrawSegments(surface.dpy, surface.win, surface.gc, segments.data(), int(segments.size()));
    // The context outlives this call; left as it was, later outlines through it would be wide and
    // round-ended.
    XSetLineAttributes(surface.dpy, surface.gc, 1, LineSolid, CapButt, JoinMiter);
}

void Kit::label(int x, int y, std::string_view text, Srgb c) const {
    if (!font_ || text.empty()) return;
    set_color(c);
    XSetFont(surface.dpy, surface.gc, font_->fid);
    XDrawString(surface.dpy, surface.win, surface.gc, x, y, text.data(), int(text.size()));
}

void Kit::label_center(Rect r, std::string_view text, Srgb c) const {
    // Text 40 wide in a box of 60 starts 10 in. Text wider than the box starts 2 in and runs over
    // the right edge.
    label(r.x + std::max((r.w - label_width(text)) / 2, 2), r.y + r.h / 2 + 4, text, c);
}

int Kit::label_width(std::string_view text) const {
    return font_ ? XTextWidth(font_, text.data(), int(text.size())) : 0;
}

void Kit::dot_text(int x, int y, std::string_view text, int scale, Srgb c) const {
    set_color(c);
    surface.dot_text(x, y, text, scale, rigfont::glyph);
}

}  // namespace kit
