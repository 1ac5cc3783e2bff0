/*
 * Checks that drawing through a GC stays within its clip, be it a list of rectangles, a bitmap or
 * a region. The first test draws without a clip, masks that picture itself and expects the same
 * from a clipped drawing. The others set a clip, fill everything through `reach` and compare the
 * first six pixels of the top row as text. A clip stays on the GC until it is replaced, so the
 * order of the steps within a test matters.
 */
#include <functional>
#include <random>

#include "tests/display/canvas.h"

namespace {

class Clipping : public Canvas {
protected:
    /// What a fill of everything reaches of the first row.
    std::string reach() {
        clear();
        fill_all();
        return sketch(6, 1)[0];
    }
};

TEST_F(Clipping, EveryKindOfDrawingKeepsToTheUnionOfTheRectangles) {
    std::mt19937 random(2);
    std::vector<u32> words(kSide * kSide);
    for (u32& word : words) word = random();
    XImage* image = XCreateImage(display, nullptr, 32, ZPixmap, 0,
                                 reinterpret_cast<char*>(words.data()), kSide, kSide, 32, 0);
    const Pixmap noise = XCreatePixmap(display, pixmap, kSide, kSide, 32);
    XPutImage(display, noise, nullptr, image, 0, 0, 0, 0, kSide, kSide);
    XSetFont(display, gc, XLoadQueryFont(display, "-x-fixed-bold-r-normal--40-*")->fid);
    XSetLineAttributes(display, gc, 5, LineSolid, CapRound, JoinRound);

    const std::function<void()> kDrawings[] = {
        [&] { XFillRectangle(display, pixmap, gc, 3, 5, 50, 70); },
        [&] { XFillArc(display, pixmap, gc, -4, 2, 66, 57, 10 * kDegree, 300 * kDegree); },
        [&] { XDrawLine(display, pixmap, gc, 0, 3, 70, 58); },
        [&] { XDrawString(display, pixmap, gc, 2, 45, "WM#", 3); },
        [&] { XPutImage(display, pixmap, gc, image, 3, 1, -2, 4, 70, 59); },
        [&] { XCopyArea(display, noise, pixmap, gc, 3, 1, 50, 50, 6, 4); },
    };
    for (int round = 0; round < 60; ++round) {
        const auto& draw = kDrawings[round % std::size(kDrawings)];
        // The clip of the round before is still set and would cut into the unclipped reference
        // picture.
        XSetClipMask(display, gc, None);
        clear();
        draw();
        ScreenFrame expected = read(pixmap);

        std::vector<XRectangle> rectangles(1 + random() % 30);
        ScreenFrame inside(kSide, kSide);
        for (XRectangle& r : rectangles) {
            // x runs from -16 to 63: the unsigned difference may wrap, and the cast makes it
            // negative again. Sizes start at 0, so empty rectangles take part.
            r = {i16(random() % 80 - 16), i16(random() % 80), u16(random() % 24),
                 u16(random() % 24)};
            // Shifted by the same origin that the GC gets below. All bits are set so that the AND
            // keeps whole pixels, and overlaps simply merge.
            inside.fill({r.x + 3, r.y - 9, r.width, r.height}, ~0u);
        }
        for (int i = 0; i < kSide * kSide; ++i) expected.pixels[i] &= inside.pixels[i];

        XSetClipRectangles(display, gc, 3, -9, rectangles.data(), rectangles.size(), Unsorted);
        clear();
        draw();
        ASSERT_TRUE(read(pixmap).pixels == expected.pixels) << "round " << round;
    }
    // The image only borrows the vector's memory, which XDestroyImage would otherwise free.
    image->data = nullptr;
    XDestroyImage(image);
}

TEST_F(Clipping, TheClipFollowsEveryChangeOfTheGc) {
    const XRectangle two = {1, 0, 2, 1};
    XSetClipRectangles(display, gc, 0, 0, &two, 1, Unsorted);
    EXPECT_EQ(reach(), ".##...");
    XSetClipOrigin(display, gc, 2, 0);
    EXPECT_EQ(reach(), "...##.");
    XSetClipMask(display, gc, None);
    EXPECT_EQ(reach(), "######");
    XSetClipRectangles(display, gc, 0, 0, &two, 1, Unsorted);
    EXPECT_EQ(reach(), ".##...");

    XFillRectangle(display, pixmap, XCreateGC(display, pixmap, 0, nullptr), 0, 0, 9, 9);
    // A list of no rectangles lets nothing through, whereas None lets everything through.
    XSetClipRectangles(display, gc, 0, 0, nullptr, 0, Unsorted);
    EXPECT_EQ(reach(), "......");
    XSetClipMask(display, gc, 99);
    EXPECT_EQ(reach(), "######");
}

TEST_F(Clipping, AMaskIsReadAgainWheneverItsPixelsHaveChanged) {
    // The lowest bit is the leftmost pixel: 0x0D is 1101 in binary and opens pixels 0, 2 and 3.
    // Pixels beyond the mask's width of 5 are closed.
    const Pixmap mask = XCreateBitmapFromData(display, pixmap, "\x0D", 5, 1);
    XSetClipMask(display, gc, mask);
    EXPECT_EQ(reach(), "#.##..");
    XSetClipOrigin(display, gc, 1, 0);
    EXPECT_EQ(reach(), ".#.##.");

    // A new GC has foreground 0, so this point closes the mask's first pixel instead of opening
    // it.
    XDrawPoint(display, mask, XCreateGC(display, mask, 0, nullptr), 0, 0);
    EXPECT_EQ(reach(), "...##.");
    XClearArea(display, mask, 2, 0, 1, 1, False);
    EXPECT_EQ(reach(), "....#.");
    XClearWindow(display, mask);
    EXPECT_EQ(reach(), "......");

    char bits = 0x03;
    XImage* image = XCreateImage(display, nullptr, 1, ZPixmap, 0, &bits, 5, 1, 8, 0);
    XPutImage(display, mask, nullptr, image, 0, 0, 0, 0, 5, 1);
    image->data = nullptr;
    XDestroyImage(image);
    EXPECT_EQ(reach(), ".##...");
    XFreePixmap(display, mask);
    EXPECT_EQ(reach(), "######");
}

TEST_F(Clipping, AMaskOfAnEarlierDisplayIsForgotten) {
    // A mask remembered from the first pass would show "#....." again in the second.
    for (auto [bits, expected] : {std::pair{"\x01", "#....."}, {"\x02", ".#...."}}) {
        XSetClipMask(display, gc, XCreateBitmapFromData(display, pixmap, bits, 2, 1));
        EXPECT_EQ(reach(), expected);
        XCloseDisplay(display);
        // The GC and the pixmap went with the old display, so every member is replaced. The
        // destructor closes the last one.
        display = XOpenDisplay(nullptr);
        gc = PXXDefaultGC(display, 0);
        pixmap = XCreatePixmap(display, 1, kSide, kSide, 32);
        XSetForeground(display, gc, kInk);
    }
}

TEST_F(Clipping, RegionsAreGrowingListsThatTheGcCopies) {
    const Region first = XCreateRegion(), second = XCreateRegion();
    XSetRegion(display, gc, first);
    EXPECT_EQ(reach(), "######") << "an empty region is no clip";

    const XRectangle left = {0, 0, 1, 1}, right = {4, 0, 1, 1};
    // From the second pass on, the added rectangle lies in the very array that may grow, at i = 65
    // from 64 to 128 places. Equal rectangles are not merged, hence the count of 66 below.
    for (int i = 1; i <= 65; ++i) {
        XUnionRectWithRegion(i == 1 ? &left : first->rectangles, first, first);
        EXPECT_EQ(first->capacity, i <= 64 ? 64 : 128);
    }
    XUnionRectWithRegion(&right, first, second);
    EXPECT_EQ(second->count, 66);
    EXPECT_EQ(XUnionRectWithRegion(nullptr, first, second), 0);

    XSetRegion(display, gc, second);
    // Both regions are gone before anything is drawn, so the GC cannot rely on their memory.
    XDestroyRegion(first);
    XDestroyRegion(second);
    EXPECT_EQ(reach(), "#...#.");
}

}  // namespace
