#include "display/gc.h"

#include <cstring>

using namespace pxx;

namespace {

std::vector<std::unique_ptr<_XGC>> g_gcs;

/// What every setter does; a null GC is let pass.
int change(GC gc, auto edit) {
    const Lock lock(g_mu);
    if (gc) edit(*gc);
    return 1;
}

void set_clip_origin(_XGC& gc, int x, int y) {
    if (x != gc.clip_x_origin || y != gc.clip_y_origin) gc.rectangles_clip.reset();
    gc.clip_x_origin = x;
    gc.clip_y_origin = y;
}

void set_clip_mask(_XGC& gc, Pixmap mask) {
    gc.clip_mask = mask;
    gc.use_rects = false;
}

bool same_rectangle(const XRectangle& a, const XRectangle& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void pxx::free_gcs() {
    g_gcs.clear();
    forget_mask_clips();
}

GC XCreateGC(Display* display, Drawable, u32 mask, const XGCValues* values) {
    const Lock lock(g_mu);
    const GC gc = g_gcs.emplace_back(std::make_unique<_XGC>()).get();
    XChangeGC(display, gc, mask, values);
    return gc;
}

int XChangeGC(Display*, GC gc, u32 mask, const XGCValues* values) {
    if (!gc || !values) return 0;
    const Lock lock(g_mu);
    if (mask & GCFunction) gc->function = values->function;
    if (mask & GCForeground) gc->foreground = values->foreground;
    if (mask & GCBackground) gc->background = values->background;
    if (mask & GCLineWidth) gc->line_width = values->line_width;
    if (mask & GCLineStyle) gc->line_style = values->line_style;
    if (mask & GCCapStyle) gc->cap_style = values->cap_style;
    if (mask & GCJoinStyle) gc->join_style = values->join_style;
    if (mask & GCFont) gc->font = values->font;
    if (mask & GCArcMode) gc->arc_mode = values->arc_mode;
    if (mask & GCClipXOrigin) set_clip_origin(*gc, values->clip_x_origin, gc->clip_y_origin);
    if (mask & GCClipYOrigin) set_clip_origin(*gc, gc->clip_x_origin, values->clip_y_origin);
    if (mask & GCClipMask) set_clip_mask(*gc, values->clip_mask);
    return 1;
}

int XFreeGC(Display*, GC gc) {
    const Lock lock(g_mu);
    if (g_display && g_display->default_gc == gc) g_display->default_gc = nullptr;
    return std::erase_if(g_gcs, [gc](const auto& owned) { return owned.get() == gc; }) > 0;
}

int XSetForeground(Display*, GC gc, u32 pixel) {
    return change(gc, [&](_XGC& c) { c.foreground = pixel; });
}

int XSetBackground(Display*, GC gc, u32 pixel) {
    return change(gc, [&](_XGC& c) { c.background = pixel; });
}

int XSetFont(Display*, GC gc, Font font) {
    return change(gc, [&](_XGC& c) { c.font = font; });
}

int XSetFunction(Display*, GC gc, int function) {
    return change(gc, [&](_XGC& c) { c.function = function; });
}

int XSetLineAttributes(Display*, GC gc, unsigned width, int style, int cap, int join) {
    return change(gc, [&](_XGC& c) {
        c.line_width = static_cast<int>(width);
        c.line_style = style;
        c.cap_style = cap;
        c.join_style = join;
    });
}

int XSetClipMask(Display*, GC gc, Pixmap mask) {
    return change(gc, [&](_XGC& c) { set_clip_mask(c, mask); });
}

int XSetClipOrigin(Display*, GC gc, int x, int y) {
    return change(gc, [&](_XGC& c) { set_clip_origin(c, x, y); });
}

int XSetClipRectangles(Display*, GC gc, int x, int y, const XRectangle* rectangles, int count,
                       int) {
    return change(gc, [&](_XGC& c) {
        set_clip_origin(c, x, y);
        c.clip_mask = None;
        c.use_rects = true;

        // A widget sets the same clip for every picture, and then the region still serves.
        const std::span wanted = list_of(rectangles, count);
        if (std::ranges::equal(wanted, c.clip_rectangles, same_rectangle)) return;
        c.clip_rectangles.assign(wanted.begin(), wanted.end());
        c.rectangles_clip.reset();
    });
}
