/*
 * Times Xlib drawing calls, with a fill of plain memory to compare them against. A benchmark
 * builds a `Stage`, sets up its graphics context outside the timed loop, then passes `run` a
 * lambda that draws once per iteration. The variants with `Clip::panel` repeat a drawing under a
 * clip of many rectangles, so the difference from the bare variant is the price of clipping.
 */
#include <algorithm>

#include "base/geometry.h"
#include "bench/support/measure.h"
#include "display/xlib.h"

namespace {

constexpr int kWidth = 1100, kHeight = 800;

enum class Clip { none, panel };

/// A window of the default size, bare or under a clip like the panel's: a rectangle for each row.
struct Stage {
    explicit Stage(Clip clip) {
        if (clip == Clip::none) return;
        constexpr Rect kBody = {40, 40, 1020, 470};
        const Region region = XCreateRegion();
        // Each row starts at the first x inside the rounded corner, and the right side mirrors it:
        // a row that starts at x = 50 is inset by 10 and so 1020 - 20 = 1000 wide.
        for (int y = kBody.y; y < kBody.bottom(); ++y) {
            int x = kBody.x;
            while (!rounded_contains(kBody, 22, x, y)) ++x;
            const XRectangle row = {i16(x), i16(y), u16(kBody.w - 2 * (x - kBody.x)), 1};
            XUnionRectWithRegion(&row, region, region);
        }
        // The graphics context keeps its own copy of the clip, so the region can be destroyed at
        // once.
        XSetRegion(display, gc, region);
        XDestroyRegion(region);
    }
    ~Stage() { XCloseDisplay(display); }

    /// Times `draw(x, y)` in changing colours and at places that wander over the panel.
    void run(benchmark::State& state, auto draw) const {
        u32 n = 0;
        for (auto _ : state) {
            // The colour repeats after 256 iterations. x moves by 5 and wraps after 180, while y
            // drops one row every 64: n = 180 draws at (40, 42). Both stay within 40 to 939 and 40
            // to 439.
            XSetForeground(display, gc, ++n % 256 * 0x010305);
            draw(40 + n * 5 % 900, 40 + n / 64 % 400);
        }
    }

    // Members are initialised in this order, and the window and graphics context both need the
    // open display. The constructor body, which sets the clip, runs after all three.
    Display* display = XOpenDisplay(nullptr);
    Window window = XCreateSimpleWindow(display, 1, 0, 0, kWidth, kHeight, 0, 0, 0);
    GC gc = PXXDefaultGC(display, 0);
};

void plain_fill(benchmark::State& state) {
    std::vector<u32> pixels(kWidth * kHeight);
    u32 color = 0;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), ++color);
        // Together these two calls make the compiler treat the pixels as read, so it cannot drop
        // the fill.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

void window_fill(benchmark::State& state) {
    const Stage s(Clip::none);
    s.run(state,
          [&](int, int) { XFillRectangle(s.display, s.window, s.gc, 0, 0, kWidth, kHeight); });
}

void small_fill(benchmark::State& state, Clip clip) {
    const Stage s(clip);
    s.run(state, [&](int x, int y) { XFillRectangle(s.display, s.window, s.gc, x, y, 4, 4); });
}

// `draw` is either the filling or the outlining call, as both have the same signature. Xlib counts
// angles in 64ths of a degree, so 90 becomes 5760. The pen width matters only to the outline.
void arc(benchmark::State& state, decltype(XFillArc)* draw, int size, int degrees, int pen) {
    const Stage s(Clip::none);
    XSetLineAttributes(s.display, s.gc, pen, LineSolid, CapRound, JoinRound);
    s.run(state, [&](int x, int y) {
        draw(s.display, s.window, s.gc, x, y, size, size, 0, degrees * 64);
    });
}

void line(benchmark::State& state, int dx, int dy, int pen) {
    const Stage s(Clip::none);
    XSetLineAttributes(s.display, s.gc, pen, LineSolid, CapRound, JoinRound);
    s.run(state, [&](int x, int y) { XDrawLine(s.display, s.window, s.gc, x, y, x + dx, y + dy); });
}

void label(benchmark::State& state) {
    const Stage s(Clip::none);
    XSetFont(s.display, s.gc, XLoadQueryFont(s.display, "fixed")->fid);
    s.run(state,
          [&](int x, int y) { XDrawString(s.display, s.window, s.gc, x, y, "POWER RESET", 11); });
}

void screen_image(benchmark::State& state, Clip clip) {
    constexpr int kRows = 4;
    const Stage s(clip);
    // The band is fetched once, before timing. Each iteration then puts it 100 times, 4 rows
    // apart, to cover 640 by 400 pixels. That area lies wholly inside the panel's clip, so both
    // variants draw the same pixels.
    XImage* band = XGetImage(s.display, s.window, 0, 0, 640, kRows, AllPlanes, ZPixmap);
    s.run(state, [&](int, int) {
        for (int y = 60; y < 460; y += kRows) {
            XPutImage(s.display, s.window, s.gc, band, 0, 0, 201, y, band->width, kRows);
        }
    });
    XDestroyImage(band);
}

BENCHMARK(plain_fill)->Name("fill/plain");
BENCHMARK(window_fill)->Name("fill/window");
BENCHMARK_CAPTURE(small_fill, , Clip::none)->Name("fill/small");
BENCHMARK_CAPTURE(small_fill, , Clip::panel)->Name("fill/small_clipped");
BENCHMARK_CAPTURE(arc, , XFillArc, 8, 90, 1)->Name("draw/corner");
BENCHMARK_CAPTURE(arc, , XDrawArc, 8, 90, 1)->Name("draw/corner_outline");
BENCHMARK_CAPTURE(arc, , XFillArc, 100, 360, 1)->Name("draw/disc");
BENCHMARK_CAPTURE(arc, , XDrawArc, 40, 360, 2)->Name("draw/wide_ring");
BENCHMARK_CAPTURE(line, , 60, 0, 1)->Name("draw/rule");
BENCHMARK_CAPTURE(line, , 60, 0, 2)->Name("draw/wide_rule");
BENCHMARK_CAPTURE(line, , 60, 40, 5)->Name("draw/wide_line");
BENCHMARK(label)->Name("draw/label");
BENCHMARK_CAPTURE(screen_image, , Clip::none)->Name("draw/screen");
BENCHMARK_CAPTURE(screen_image, , Clip::panel)->Name("draw/screen_clipped");

}  // namespace
