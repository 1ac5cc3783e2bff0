// An open display with a black pixmap to draw on and read back.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/frame.h"
#include "display/xlib.h"

class Canvas : public testing::Test {
protected:
    static constexpr int kSide = 64;
    static constexpr u32 kInk = 0x123456;
    // Arc angles are in 64ths of a degree, so a quarter turn is 5760.
    static constexpr int kDegree = 64, kFullTurn = 360 * kDegree;

    using Rows = std::vector<std::string>;

    Canvas() { XSetForeground(display, gc, kInk); }
    // Closes whichever display the member holds by then, so a test that closes it must open
    // another.
    ~Canvas() override { XCloseDisplay(display); }

    ScreenFrame read(Drawable drawable, Rect area = {0, 0, kSide, kSide}) const {
        XImage* image =
            XGetImage(display, drawable, area.x, area.y, area.w, area.h, AllPlanes, ZPixmap);
        ScreenFrame picture(area.w, area.h);
        // Copied as one block, which relies on 32-bit pixels and rows without padding.
        std::copy_n(reinterpret_cast<const u32*>(image->data), area.w * area.h, picture.row(0));
        XDestroyImage(image);
        return picture;
    }

    u32 pixel(int x, int y) const { return read(pixmap, {x, y, 1, 1}).at(0, 0); }
    int count(u32 color) const { return std::ranges::count(read(pixmap).pixels, color); }

    /// The top left corner: '#' for ink, '.' for black and '?' for anything else.
    Rows sketch(int width, int height) const {
        const ScreenFrame picture = read(pixmap, {0, 0, width, height});
        Rows rows(height);
        for (int y = 0; y < height; ++y) {
            for (u32 p : std::span(picture.row(y), width))
                rows[y] += p == kInk ? '#' : p ? '?' : '.';
        }
        return rows;
    }

    /// The smallest rectangle around all that is not black.
    Rect extent() const {
        const ScreenFrame picture = read(pixmap);
        // Right and bottom are exclusive: a lone pixel at (5, 7) gives {5, 7, 1, 1}.
        int left = kSide, top = kSide, right = 0, bottom = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (picture.at(x, y) == 0) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                // Rows come in rising order, so the bottom needs no max.
                top = std::min(top, y), bottom = y + 1;
            }
        }
        // Right stays 0 only when nothing was drawn, since any find makes it at least 1.
        return right ? Rect{left, top, right - left, bottom - top} : Rect{};
    }

    // Takes no GC, so a clip set on `gc` does not hold it back.
    void clear() const { XClearWindow(display, pixmap); }
    void fill_all() const { XFillRectangle(display, pixmap, gc, 0, 0, kSide, kSide); }

    // Declared first because the GC and the pixmap below are initialised from it. The
    // constructor's body runs after all three.
    Display* display = XOpenDisplay(nullptr);
    GC gc = PXXDefaultGC(display, 0);
    Pixmap pixmap = XCreatePixmap(display, PXXRootWindow(display, 0), kSide, kSide, 32);
};
