// Where a widget draws, and the shapes that every family's picture is made from.
#pragma once

#include <string_view>

#include "base/frame.h"
#include "base/glyphs.h"
#include "display/xlib.h"

/// Darkens the last row of every `period` to a fraction of each channel.
struct PxScanlines {
    struct Fraction {
        u32 numerator = 1, denominator = 1;
    };
    int period = 0;  ///< 0 for none
    Fraction red, green, blue;
};

/// Along an axis that is shrunk, an output pixel shows the mean of the frame pixels that it covers.
/// Along one that is enlarged, it shows one of them.
struct PxScaling {
    /// Which end of its range of frame pixels an enlarged pixel shows.
    enum Pick { first, last };

    Rect crop = {};  ///< the part of the frame to show; all of it when empty
    Pick pick = first;
    PxScanlines scanlines = {};  ///< counted in output rows, once the picture is scaled
};

/// Shapes are drawn in the current foreground, and an empty rectangle draws nothing.
struct PxSurface {
    Display* dpy = nullptr;
    int screen_num = 0;
    Window win = None;
    GC gc = nullptr;

    void set_foreground(u32 pixel) const { XSetForeground(dpy, gc, pixel); }

    void point(int x, int y) const { XDrawPoint(dpy, win, gc, x, y); }
    void line(int x0, int y0, int x1, int y1) const { XDrawLine(dpy, win, gc, x0, y0, x1, y1); }
    void fill(Rect r) const {
        if (!r.empty()) XFillRectangle(dpy, win, gc, r.x, r.y, r.w, r.h);
    }
    void fill_ellipse(Rect r) const;
    void frame_ellipse(Rect r) const;

    void fill_rounded(Rect r, int radius) const;
    /// The outline on the rectangle's outermost pixels.
    void frame_rounded(Rect r, int radius) const;

    /// Text whose dots are `scale` pixels square.
    void dot_text(int x, int y, std::string_view text, int scale, base::GlyphFont font) const;

    /// Scales an emulated screen into `area`, each axis on its own.
    void put_scaled(Rect area, const ScreenFrame& frame, const PxScaling& scaling = {}) const;
    /// Puts what `put_scaled` would put of the frame's `rows`, over a picture that it put before.
    /// An enlarged screen shows each row in a band of its own, and only those bands are sent.
    void put_scaled_rows(Rect area, const ScreenFrame& frame, base::RowSpan rows,
                         const PxScaling& scaling = {}) const;
};
