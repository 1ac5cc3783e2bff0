/*
 * Draws lines, arcs, polygons, fills and copies on the canvas and checks the pixels that come
 * back. Where a simple rule gives every pixel, the test computes the whole picture; small figures
 * are written out as rows of text, and larger round ones are sampled at chosen points. Colour,
 * line attributes and function stay on the shared GC, so loops clear the pixmap and set again what
 * they depend on. The last tests take the limits: overlapping copies, coordinates near the ends of
 * int, and calls that must report 0.
 */
#include <climits>
#include <cmath>
#include <random>

#include "tests/display/canvas.h"

namespace {

using Drawing = Canvas;

TEST_F(Drawing, FillsCoverExactlyTheirPixelsAtEveryWidthAndAlignment) {
    for (int width = 0; width <= 40; ++width) {
        // The positions run off both sides: -3 starts left of the canvas, and 30 with a width of
        // 40 ends at 70, past its 64 pixels.
        for (int x : {-3, 0, 1, 7, 30}) {
            clear();
            XFillRectangle(display, pixmap, gc, x, 2, width, 3);
            ScreenFrame expected(kSide, kSide);
            expected.fill({x, 2, width, 3}, kInk);
            ASSERT_EQ(read(pixmap).pixels, expected.pixels) << width << " wide at " << x;
        }
    }
}

TEST_F(Drawing, OutlinesAndLinesIncludeBothEnds) {
    // A size of 2 covers three pixels each way, because an outline includes the far edge. A fill
    // of the same size would cover two.
    XDrawRectangle(display, pixmap, gc, 0, 0, 2, 2);
    XDrawLine(display, pixmap, gc, 0, 4, 0, 4);
    XDrawLine(display, pixmap, gc, 4, 0, 10, 2);
    // Both segments run backwards, leftwards and upwards, and must still include each end.
    const XSegment segments[] = {{6, 4, 2, 4}, {12, 4, 12, 0}};
    XDrawSegments(display, pixmap, gc, segments, 2);
    // Each point after the first is relative to the one before: (14, 0), (16, 2), (14, 4).
    const XPoint steps[] = {{14, 0}, {2, 2}, {-2, 2}};
    XDrawLines(display, pixmap, gc, steps, 3, CoordModePrevious);
    const XPoint dots[] = {{8, 4}, {2, 0}};
    XDrawPoints(display, pixmap, gc, dots, 2, CoordModePrevious);
    EXPECT_EQ(sketch(18, 6), (Rows{"###.##......#.#...",  //
                                   "#.#...###...#..#..",  //
                                   "###......##.#...#.",  //
                                   "............#..#..",  //
                                   "#.#####.#.#.#.#...",  //
                                   ".................."}));
}

TEST_F(Drawing, ThinLinesTakeTheNearestPixelsEvenFromFarOutside) {
    std::mt19937 random(1);
    // The cast comes before the subtraction, so the range is -48 to 111 and many ends lie outside
    // the canvas.
    const auto coordinate = [&] { return static_cast<int>(random() % 160) - 48; };
    for (int i = 0; i < 200; ++i) {
        const int x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        clear();
        XDrawLine(display, pixmap, gc, x1, y1, x2, y2);
        // One step for each pixel of the longer axis. The 1 keeps a line of a single point from
        // dividing by zero.
        const int steps = std::max({std::abs(x2 - x1), std::abs(y2 - y1), 1});
        ScreenFrame expected(kSide, kSide);
        for (int step = 0; step <= steps; ++step) {
            // Halfway between two pixels, the upper or the left one is taken.
            const auto along = [&](int a, int b) {
                // ceil(v - 0.5) rounds a half down: 2.5 gives 2 and 2.6 gives 3.
                return static_cast<int>(std::ceil(a + 1.0 * (b - a) * step / steps - 0.5));
            };
            expected.fill({along(x1, x2), along(y1, y2), 1, 1}, kInk);
        }
        ASSERT_TRUE(read(pixmap).pixels == expected.pixels)
            << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST_F(Drawing, WideLinesHaveTheirCapsAndJoins) {
    const struct {
        int cap, join;
        bool beyond_end, end_corner, near_bend, bend_corner;
    } kCases[] = {
        {CapButt, JoinMiter, false, false, true, true},
        {CapRound, JoinRound, true, false, true, false},
        {CapProjecting, JoinBevel, true, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cap);
        clear();
        XSetLineAttributes(display, gc, 17, LineSolid, c.cap, c.join);
        const XPoint points[] = {{15, 15}, {45, 15}, {45, 50}};
        XDrawLines(display, pixmap, gc, points, 3, CoordModeOrigin);
        // Column 25 crosses only the horizontal stroke, away from cap and bend, so it shows the
        // bare width.
        EXPECT_EQ(std::ranges::count(read(pixmap, {25, 0, 1, kSide}).pixels, kInk), 17);
        // The stroke reaches 8.5 pixels from its centre line. (9, 15) lies 6 before the start,
        // within a round or a projecting cap. (8, 8) lies 7 away on both axes, about 9.9 in all,
        // so only the square cap reaches it.
        EXPECT_EQ(pixel(9, 15) == kInk, c.beyond_end);
        EXPECT_EQ(pixel(8, 8) == kInk, c.end_corner);
        // The bend is at (45, 15). (50, 10) is about 7.1 away, inside a round join but past a
        // bevel, which ends where the two offsets add up to 8.5. (52, 8) is about 9.9 away, and
        // only a miter fills it.
        EXPECT_EQ(pixel(50, 10) == kInk, c.near_bend);
        EXPECT_EQ(pixel(52, 8) == kInk, c.bend_corner);
    }
}

TEST_F(Drawing, DashedLinesHaveGaps) {
    for (int width : {1, 3}) {
        clear();
        XSetLineAttributes(display, gc, width, LineOnOffDash, CapButt, JoinMiter);
        XDrawLine(display, pixmap, gc, 0, 1, 60, 1);
        // Asks only for a dash that ends and a gap that ends, so the length of the dashes is left
        // open.
        EXPECT_THAT(sketch(60, 2)[1],
                    testing::AllOf(testing::HasSubstr("##."), testing::HasSubstr(".##")));
    }
}

TEST_F(Drawing, SmallCirclesAreRound) {
    XFillArc(display, pixmap, gc, 0, 0, 4, 4, 0, kFullTurn);
    // Starts at an odd 17/64 of a degree and runs clockwise, yet a whole turn must close without a
    // gap. A size of 6 spans seven pixels.
    XDrawArc(display, pixmap, gc, 6, 0, 6, 6, 17, -kFullTurn);
    EXPECT_EQ(sketch(14, 7), (Rows{".###....###...",  //
                                   "#####..#...#..",  //
                                   "#####.#.....#.",  //
                                   "#####.#.....#.",  //
                                   ".###..#.....#.",  //
                                   ".......#...#..",  //
                                   "........###..."}));
}

TEST_F(Drawing, ArcsCoverTheQuadrantsThatTheirAnglesName) {
    const struct {
        int start, sweep;
        std::string quadrants;  // counter-clockwise from the upper right
    } kCases[] = {
        {0, 90, "#..."},    {0, -90, "...#"},    {90, 180, ".##."}, {180, 270, "#.##"},
        {-90, 180, "#..#"}, {450, -270, "#.##"}, {90, 0, "...."},
    };
    const auto quadrants = [this](int distance) {
        std::string found;
        // y grows downwards, so the upper right quadrant is (1, -1).
        for (auto [dx, dy] : {std::pair{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}) {
            // (30, 30) is the centre of the arcs. The sample is widened by a pixel on each side to
            // catch an outline that passes just beside it.
            const Rect around = Rect{30 + dx * distance, 30 + dy * distance, 1, 1}.inset(-1);
            found += std::ranges::count(read(pixmap, around).pixels, kInk) ? '#' : '.';
        }
        return found;
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.sweep);
        // The angles have to fit in 16 bits: the largest, 450 degrees, is 28800.
        const XArc arc = {10, 10, 40, 40, i16(c.start * kDegree), i16(c.sweep * kDegree)};
        clear();
        XFillArcs(display, pixmap, gc, &arc, 1);
        // 7 along both axes is about 9.9 from the centre, well inside the radius of 20. 14 along
        // both is about 19.8, on the outline, so an outline must show there and leave the inner
        // samples empty.
        EXPECT_EQ(quadrants(7), c.quadrants);
        for (int width : {1, 3}) {
            clear();
            XSetLineAttributes(display, gc, width, LineSolid, CapButt, JoinMiter);
            XDrawArcs(display, pixmap, gc, &arc, 1);
            EXPECT_EQ(quadrants(14), c.quadrants);
            EXPECT_EQ(quadrants(7), "....");
        }
    }
}

TEST_F(Drawing, AVeryShortArcIsNeverTakenForAWholeOne) {
    for (int start = 0; start < 360; start += 45) {
        for (int sweep : {1, -1}) {
            clear();
            // The sweep is 1/64 of a degree. A whole disc of this size has over 1200 pixels and a
            // sliver about one radius of them, so 100 tells the two apart.
            XFillArc(display, pixmap, gc, 10, 10, 40, 40, start * kDegree, sweep);
            EXPECT_LT(count(kInk), 100) << start << " by " << sweep;
        }
    }
}

TEST_F(Drawing, AChordLeavesOutTheCentre) {
    XGCValues values{};
    values.arc_mode = ArcChord;
    values.foreground = kInk;
    const GC chords = XCreateGC(display, pixmap, GCArcMode | GCForeground, &values);
    XFillArc(display, pixmap, chords, 10, 10, 40, 40, 0, 90 * kDegree);
    // The chord joins (50, 30) and (30, 10), where the offsets from the centre add up to 20. Here
    // they add up to 24, beyond the chord but inside the circle; at (36, 24) they make 12, which
    // only a pie would fill.
    EXPECT_EQ(pixel(42, 18), kInk);
    EXPECT_EQ(pixel(36, 24), 0u);
}

TEST_F(Drawing, QuarterPiesAndBarsMakeASolidRoundedBox) {
    constexpr int kWidth = 40, kHeight = 30;
    for (int r = 2; r <= 10; ++r) {
        clear();
        // An arc of size 2r covers 2r + 1 pixels, hence the extra 1: with r = 10 the right box
        // starts at 19 and ends on column 39, the last one.
        const int right = kWidth - 1 - 2 * r, bottom = kHeight - 1 - 2 * r;
        int angle = 0;
        // The corners go counter-clockwise from the upper right, in step with the angle that grows
        // by a quarter turn.
        for (auto [x, y] : {std::pair{right, 0}, {0, 0}, {0, bottom}, {right, bottom}}) {
            XFillArc(display, pixmap, gc, x, y, 2 * r, 2 * r, angle, 90 * kDegree);
            angle += 90 * kDegree;
        }
        XFillRectangle(display, pixmap, gc, r, 0, kWidth - 2 * r, kHeight);
        XFillRectangle(display, pixmap, gc, 0, r, kWidth, kHeight - 2 * r);
        EXPECT_EQ(extent(), (Rect{0, 0, kWidth, kHeight})) << r;
        EXPECT_EQ(pixel(0, 0), 0u) << r;
        for (const std::string& row : sketch(kWidth, kHeight)) {
            // The first gap after the first inked pixel must come after the last inked one. A row
            // with no gap gives npos, which is larger than any position.
            EXPECT_GT(row.find('.', row.find('#')), row.rfind('#')) << r << ": " << row;
        }
    }
}

TEST_F(Drawing, PolygonsFillByTheEvenOddRuleAndAreOutlined) {
    // Relative points again: the corners are (0, 0), (3, 0) and (0, 3), and the slanted edge
    // itself is inked.
    const XPoint triangle[] = {{0, 0}, {3, 0}, {-3, 3}};
    XFillPolygon(display, pixmap, gc, triangle, 3, Complex, CoordModePrevious);
    EXPECT_EQ(sketch(5, 5), (Rows{"####.", "###..", "##...", "#....", "....."}));

    // The five strokes cross, so the middle is enclosed twice and stays empty, while each tip is
    // enclosed once and is filled.
    const XPoint star[] = {{32, 4}, {50, 60}, {4, 25}, {60, 25}, {14, 60}};
    XFillPolygon(display, pixmap, gc, star, 5, Complex, CoordModeOrigin);
    EXPECT_EQ(pixel(32, 18), kInk);
    EXPECT_EQ(pixel(32, 35), 0u);
}

TEST_F(Drawing, TheFunctionAppliesToLinesButNotToFillsOrEndPixels) {
    constexpr u32 kPaper = 0x0F0F0F;
    // Expected results for ink drawn over paper. The top byte stays 0 even for GXset and GXinvert,
    // and function 1 is expected to paint plain ink.
    const std::pair<int, u32> kCases[] = {
        {GXclear, 0},      {GXnoop, kPaper},     {GXxor, kPaper ^ kInk},
        {GXset, 0xFFFFFF}, {GXinvert, 0xF0F0F0}, {1, kInk},
    };
    XSetWindowBackground(display, pixmap, kPaper);
    for (const auto& [function, expected] : kCases) {
        SCOPED_TRACE(function);
        clear();
        XSetFunction(display, gc, function);
        XDrawLine(display, pixmap, gc, 0, 0, 9, 0);
        XFillArc(display, pixmap, gc, 10, 10, 20, 20, 0, kFullTurn);
        XFillRectangle(display, pixmap, gc, 0, 2, 1, 1);
        // The round cap reaches into the body of the line. Painted twice, a pixel there would turn
        // back to paper under GXxor or GXinvert, so each may be touched only once.
        XSetLineAttributes(display, gc, 7, LineSolid, CapRound, JoinRound);
        XDrawLine(display, pixmap, gc, 10, 50, 30, 50);
        // The attributes outlive this pass, and the first line of the next one has to be thin
        // again.
        XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);

        EXPECT_EQ(pixel(4, 0), expected);
        EXPECT_EQ(pixel(20, 20), expected);
        EXPECT_EQ(pixel(11, 50), expected) << "where cap and line overlap";
        EXPECT_EQ(pixel(9, 0), kInk);
        EXPECT_EQ(pixel(0, 2), kInk);
    }
}

TEST_F(Drawing, ColoursBeyondWhatTheCachesHoldStillDraw) {
    for (u32 color = 1; color <= 4200; ++color) {
        XSetForeground(display, gc, color);
        XDrawLine(display, pixmap, gc, 0, 0, 1, 0);
        // Read back after each colour, so a stale one is caught on the pass that draws it.
        ASSERT_THAT(read(pixmap, {0, 0, 2, 1}).pixels, testing::Each(color));
    }
}

TEST_F(Drawing, CopiesMayOverlapAndStopAtTheSourcesEdge) {
    // Opposite directions matter because source and target overlap: a copy that runs one way
    // through the pixels would, for some shift, read what it has just written.
    for (auto [dx, dy] : {std::pair{1, 1}, {-1, -1}, {2, 0}, {-2, 0}}) {
        clear();
        XDrawRectangle(display, pixmap, gc, 11, 11, 5, 3);
        const ScreenFrame before = read(pixmap, {10, 10, 8, 8});
        XCopyArea(display, pixmap, pixmap, gc, 10, 10, 8, 8, 10 + dx, 10 + dy);
        EXPECT_EQ(read(pixmap, {10 + dx, 10 + dy, 8, 8}).pixels, before.pixels) << dx;
    }
    fill_all();
    // Source pixel (0, 0) lands on (1, 1) and its neighbour on (2, 1). The rest of the 9 by 9 area
    // has no source and leaves the ink alone.
    XCopyArea(display, XCreatePixmap(display, pixmap, 2, 1, 32), pixmap, gc, -1, -1, 9, 9, 0, 0);
    EXPECT_EQ(sketch(4, 3), (Rows{"####", "#..#", "####"}));
}

TEST_F(Drawing, EnormousFiguresAreClippedAndNegativeOnesAreEmpty) {
    XFillRectangle(display, pixmap, gc, 5, 5, -3, 4);
    // x + width does not fit in an int, and a wrapped sum could land on the canvas.
    XFillRectangle(display, pixmap, gc, INT_MAX, 0, INT_MAX, 9);
    XDrawRectangle(display, pixmap, gc, 5, 5, 4, -1);
    XFillArc(display, pixmap, gc, 5, 5, -8, -8, 0, kFullTurn);
    EXPECT_EQ(count(kInk), 0);

    // The ends are 4,000,000,000 apart, more than an int holds. The line is y = x / 2, with one
    // pixel in each of the 64 columns, so it passes (60, 30).
    XDrawLine(display, pixmap, gc, -2'000'000'000, -1'000'000'000, 2'000'000'000, 1'000'000'000);
    EXPECT_EQ(count(kInk), kSide);
    EXPECT_EQ(pixel(60, 30), kInk);

    XFillRectangle(display, pixmap, gc, 1, 1, INT_MAX, INT_MAX);
    EXPECT_EQ(pixel(kSide - 1, kSide - 1), kInk);
    clear();
    // The circle is centred on the canvas's top left corner with a radius of 9000, so it covers
    // all of it.
    XFillArc(display, pixmap, gc, -9000, -9000, 18000, 18000, 0, kFullTurn);
    EXPECT_EQ(count(kInk), kSide * kSide);
}

TEST_F(Drawing, CallsSayWhetherTheyCouldDraw) {
    const XPoint points[3] = {};
    EXPECT_EQ(XFillRectangle(display, pixmap, nullptr, 0, 0, 1, 1), 1);
    EXPECT_EQ(pixel(0, 0), kInk) << "a null GC is the default one";
    EXPECT_EQ(XFillRectangle(display, 99, gc, 0, 0, 1, 1), 0);
    // A line needs at least two points and a polygon three.
    EXPECT_EQ(XDrawLines(display, pixmap, gc, points, 1, CoordModeOrigin), 0);
    EXPECT_EQ(XFillPolygon(display, pixmap, gc, points, 2, Complex, CoordModeOrigin), 0);
    EXPECT_EQ(XDrawSegments(display, pixmap, gc, nullptr, 1), 0);
    EXPECT_EQ(XCopyArea(display, None, pixmap, gc, 0, 0, 1, 1, 0, 0), 0);

    EXPECT_EQ(XFreeGC(display, gc), 1);
    EXPECT_EQ(XFreeGC(display, gc), 0);
    // Once the default GC is freed, a null GC has nothing to stand for and the line below fails.
    EXPECT_EQ(PXXDefaultGC(display, 0), nullptr);
    EXPECT_EQ(XDrawLine(display, pixmap, nullptr, 0, 0, 1, 1), 0);
}

}  // namespace
