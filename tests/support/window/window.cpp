/*
 * Gives tests one shared window, off-screen pixmaps that borrow its display connection, and a way
 * to read either back as a frame.
 */
#include "tests/support/window/window.h"

#include <cstring>

namespace test {

PxWindow& window() {
    // Opened by the first call; later calls return the same window.
    static const auto the_window = PxWindow::open({.family = PxFamily::single_source,
                                                   .machine = "Test",
                                                   .width = 880,
                                                   .height = 680,
                                                   .needs_user = false,
                                                   .no_display_message = "no display"});
    return *the_window;
}

Canvas::Canvas(int width, int height) : surface(window().surface) {
    // The argument surface.win is still the window here, and only tells X the screen; the pixmap
    // then replaces it.
    surface.win = XCreatePixmap(surface.dpy, surface.win, width, height, 32);
}

Canvas::~Canvas() { XFreePixmap(surface.dpy, surface.win); }

ScreenFrame capture(const PxSurface& surface) {
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    XGetGeometry(surface.dpy, surface.win, &root, &x, &y, &width, &height, &border, &depth);
    XImage* image = XGetImage(surface.dpy, surface.win, 0, 0, width, height, ~0u, ZPixmap);
    ScreenFrame picture(width, height);
    // Pixels take four bytes, so rows have no padding and one copy takes them all.
    std::memcpy(picture.pixels.data(), image->data, picture.pixels.size() * sizeof(u32));
    XDestroyImage(image);
    return picture;
}

}  // namespace test
