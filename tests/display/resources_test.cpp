// Fonts, colours, images, atoms and the calls without effect.
#include <climits>
#include <cstdlib>

#include "tests/display/canvas.h"

namespace {

using testing::ElementsAre;
using Resources = Canvas;

// Spacing follows the family in any letter case, as COURIER shows. The size stands after the
// double hyphen, and 13 serves when it is 0 or absent.
TEST_F(Resources, AFontNameChoosesPitchAndSize) {
    const struct {
        const char* name;
        bool fixed_pitch;
        int size;
    } kCases[] = {
        {"-misc-fixed-medium-r-normal--13-*", true, 13},
        {nullptr, true, 13},
        {"helvetica", false, 13},
        {"-misc-helvetica-bold-r-normal--24-*", false, 24},
        {"-adobe-COURIER-medium-i-normal--0-*", true, 13},
        {"-x-mono-medium-r-normal--40", true, 40},
    };
    Font previous = None;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        XFontStruct* font = XLoadQueryFont(display, c.name);
        ASSERT_NE(font, nullptr);
        // Identifiers keep rising although each font is freed before the next is loaded.
        EXPECT_GT(font->fid, previous);
        previous = font->fid;
        // The line height may lie between 1.0 and 1.4 times the size, so 24 to 33.6 for size 24.
        EXPECT_NEAR(font->ascent + font->descent, 1.2 * c.size, 0.2 * c.size);
        EXPECT_EQ(XTextWidth(font, "iii", 3) == XTextWidth(font, "MMM", 3), c.fixed_pitch);
        EXPECT_EQ(font->min_bounds.width == font->max_bounds.width, c.fixed_pitch);
        EXPECT_EQ(XFreeFont(display, font), 1);
    }
}

TEST_F(Resources, TextIsMeasuredAsUtf8) {
    const XFontStruct* font = XLoadQueryFont(display, "fixed");
    const int cell = font->max_bounds.width;
    // Four bytes, but C3 A9 encodes one character, so the text is three cells wide.
    EXPECT_EQ(XTextWidth(font, "a\xC3\xA9z", 4), 3 * cell);
    // A sequence cut short, an overlong one and a stray continuation byte each make the whole text
    // measure 0, even where a valid letter comes first.
    for (const char* invalid : {"a\xC3", "\xC0\x80", "a\x80"})
        EXPECT_EQ(XTextWidth(font, invalid, 2), 0);
    EXPECT_EQ(XTextWidth(font, "abc", -1), 0);

    // With an identifier that belongs to no loaded font, the width counts bytes instead of
    // characters: four cells for the same text.
    XFontStruct stranger = *font;
    stranger.fid += 100;
    EXPECT_EQ(XTextWidth(&stranger, "a\xC3\xA9z", 4), 4 * cell);
}

TEST_F(Resources, TextStandsOnItsBaselineInTheGcsFontAndLeavesTheBackground) {
    // Only one letter of "HH" is asked for, so the width limit below also catches a length that is
    // ignored. Each call clears the pixmap, so ink must be counted before the next one.
    const auto draw = [this](const char* name) {
        if (name) XSetFont(display, gc, XLoadQueryFont(display, name)->fid);
        clear();
        XDrawImageString(display, pixmap, gc, 10, 40, "HH", 1);
        return extent();
    };
    // This call comes first because null leaves the GC's font alone, and the later calls replace
    // it.
    EXPECT_EQ(draw(nullptr).bottom(), 40) << "in the system's default font";

    const Rect plain = draw("-x-fixed-medium-r-normal--30-*");
    const int plain_ink = count(kInk);
    // H has no descender, so its ink ends exactly at the baseline.
    EXPECT_EQ(plain.bottom(), 40);
    EXPECT_NEAR(plain.x, 12, 2);
    EXPECT_NEAR(plain.h, 21, 3);
    EXPECT_LT(plain.w, 18);
    EXPECT_GT(plain_ink, 40);

    draw("-x-fixed-bold-r-normal--30-*");
    EXPECT_GT(count(kInk), plain_ink);
    EXPECT_GT(draw("-x-fixed-medium-i-normal--30-*").w, plain.w);
}

TEST_F(Resources, ColoursAreTheHighBytesOfTheirChannels) {
    // Only the high byte of each channel counts: FFFF gives FF, 8000 gives 80 and 00FF gives 00,
    // hence FF8000. The channels are used although flags is 0.
    XColor color = {.pixel = 0, .red = 0xFFFF, .green = 0x8000, .blue = 0xFF, .flags = 0, .pad = 0};
    EXPECT_EQ(XAllocColor(display, 1, &color), 1);
    EXPECT_EQ(color.pixel, 0xFF8000u);

    XColor exact = color;
    EXPECT_EQ(XAllocNamedColor(display, 1, "orange", nullptr, &exact), 1);
    // A named colour fills a channel by repeating its byte, so A5 becomes A5A5.
    EXPECT_THAT((std::vector<u32>{exact.pixel, exact.red, exact.green, exact.blue}),
                ElementsAre(0xFFA500, 0xFFFF, 0xA5A5, 0));
    // Both structures still hold earlier colours here, so the zeros show that a refused name
    // clears them.
    EXPECT_EQ(XAllocNamedColor(display, 1, "Red", &color, &exact), 0);
    EXPECT_EQ(color.pixel | color.red | exact.pixel, 0u);
}

TEST_F(Resources, ImagePixelsAreWordsOrBits) {
    for (unsigned depth : {1, 24}) {
        SCOPED_TRACE(depth);
        // The 80 bytes suit the larger case, two rows of ten 4-byte pixels. They come from calloc
        // because XDestroyImage frees the data.
        auto* data = static_cast<char*>(std::calloc(2, 40));
        XImage* image = XCreateImage(display, nullptr, depth, ZPixmap, 0, data, 10, 2, 0, 0);
        EXPECT_EQ(image->bytes_per_line, depth == 1 ? 2 : 40);
        // The lowest bit of this value is 0, so at depth 1 any non-zero value has to set the bit.
        // At depth 24 the top byte is dropped.
        EXPECT_EQ(XPutPixel(image, 9, 1, 0xFF123456), 1);
        EXPECT_EQ(XPutPixel(image, 10, 0, 1), 0);
        // At depth 1, pixel 9 of row 1 is bit 1 of byte 2 + 1 = 3, counting from the lowest bit.
        // At depth 24 it begins at byte 40 + 9 * 4 = 76, low byte first.
        EXPECT_EQ(depth == 1 ? data[3] : data[76], depth == 1 ? 0x02 : 0x56);
        EXPECT_EQ(XGetPixel(image, 9, 1), depth == 1 ? 1u : 0x123456u);
        EXPECT_EQ(XGetPixel(image, -1, 2), 0u);
        XDestroyImage(image);
    }
}

TEST_F(Resources, WhatLiesOutsideAnImageOrADrawableReadsAsBlack) {
    fill_all();
    // Only the upper right pixel of this square is inside: column 0 of the last row.
    EXPECT_THAT(read(pixmap, {-1, kSide - 1, 2, 2}).pixels, ElementsAre(0, kInk, 0, 0));
    // Adding the size to INT_MAX would overflow, so the bounds check must not do that in int.
    EXPECT_THAT(read(pixmap, {INT_MAX, INT_MIN, 2, 1}).pixels, ElementsAre(0, 0));

    u32 words[] = {0xFF000001, 2, 99, 3, 4, 99};  // rows with a word of padding
    XImage* image = XCreateImage(display, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(words),
                                 2, 2, 32, 12);
    // Source columns -1 to 2 and rows 0 to 2 are copied. What lies outside the 2 by 2 image is
    // drawn as 0 over the ink, not skipped, and the padding value 99 must never appear.
    XPutImage(display, pixmap, gc, image, -1, 0, 0, 0, 4, 3);
    EXPECT_THAT(read(pixmap, {0, 0, 5, 3}).pixels, ElementsAre(0, 1, 2, 0, kInk,  //
                                                               0, 3, 4, 0, kInk,  //
                                                               0, 0, 0, 0, kInk));
    // The offset of -1 puts source pixel (1, 1), which is 4, at (0, 0). The rest of the canvas
    // receives black from beyond the image, so a single pixel remains.
    XPutImage(display, pixmap, gc, image, 0, 0, -1, -1, INT_MAX, INT_MAX);
    EXPECT_EQ(extent(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(pixel(0, 0), 4u);
    // The words are on the stack, so they must be detached before XDestroyImage frees the data.
    // Until then the null also serves to show that such an image is refused.
    image->data = nullptr;
    EXPECT_EQ(XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, 1, 1), 0);
    XDestroyImage(image);
}

TEST_F(Resources, CreatorsRefuseImpossibleSizes) {
    for (unsigned side : {16385u, UINT_MAX}) {
        EXPECT_EQ(XCreatePixmap(display, pixmap, side, 1, 32), None);
        // The data is far shorter than this size calls for, so the refusal must come before any of
        // it is read.
        EXPECT_EQ(XCreateBitmapFromData(display, pixmap, "", 1, side), None);
        EXPECT_EQ(XCreateSimpleWindow(display, 1, 0, 0, 1, side, 0, 0, 0), None);
        EXPECT_EQ(XGetImage(display, pixmap, 0, 0, side, 1, AllPlanes, ZPixmap), nullptr);
        EXPECT_EQ(XCreateImage(display, nullptr, 32, ZPixmap, 0, nullptr, side, 1, 0, 0), nullptr);
    }
    EXPECT_EQ(XCreateSimpleWindow(display, 1, 0, 0, 0, 1, 0, 0, 0), None);
    // 16384 is the largest side allowed. The identifier follows directly on the fixture's pixmap,
    // so the refused calls used none up.
    EXPECT_EQ(XCreatePixmap(display, pixmap, 16384, 1, 32), pixmap + 1);
}

TEST_F(Resources, AtomsAreNumberedByFirstUseAndOutliveTheDisplay) {
    // A lookup with True must not register the name. Case matters as well: "first" gets the next
    // number.
    EXPECT_EQ(XInternAtom(display, "FIRST", True), None);
    const Atom first = XInternAtom(display, "FIRST", False);
    EXPECT_GE(first, 100u);
    EXPECT_EQ(XInternAtom(display, "first", False), first + 1);

    XCloseDisplay(display);
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XInternAtom(display, "FIRST", True), first);
    char* name = XGetAtomName(display, first);
    EXPECT_STREQ(name, "FIRST");
    XFree(name);
    EXPECT_EQ(XGetAtomName(display, first + 2), nullptr);
}

TEST_F(Resources, PropertiesAreEmptyAndErrorTextsFitTheirBuffer) {
    // The outputs start with other values, so the test can tell that the call resets them.
    u8 byte = 0;
    u8* data = &byte;
    u32 items = 7;
    EXPECT_EQ(XGetWindowProperty(display, 1, XA_ATOM, 0, 1, False, AnyPropertyType, nullptr,
                                 nullptr, &items, nullptr, &data),
              Success);
    EXPECT_EQ(items, 0u);
    EXPECT_EQ(data, nullptr);

    char text[16];
    XGetErrorText(display, 5, text, sizeof text);
    EXPECT_STREQ(text, "X error 5");
    // A buffer of 4 holds three characters and the terminating null.
    XGetErrorText(display, 5, text, 4);
    EXPECT_STREQ(text, "X e");
}

}  // namespace
