// Graphics contexts, and how one is applied to a back buffer.
#pragma once

#include "display/layer.h"

struct _XGC {
    u32 foreground = 0, background = 0xFFFFFF;
    int line_width = 1;
    int line_style = LineSolid, cap_style = CapButt, join_style = JoinMiter;
    int function = GXcopy;
    int arc_mode = ArcPieSlice;
    Font font = None;

    Pixmap clip_mask = None;
    int clip_x_origin = 0, clip_y_origin = 0;
    std::vector<XRectangle> clip_rectangles;
    bool use_rects = false;
    pxx::Clip rectangles_clip;  ///< made when first needed; dropped when they or the origin change
};

namespace pxx {

constexpr COLORREF to_colorref(u32 pixel) {
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

/// A null GC stands for the display's own.
inline GC ensure_gc(GC gc) { return gc || !g_display ? gc : g_display->default_gc; }

void free_gcs();

/// Readies a back buffer for any drawing with `gc`: selects its clip and advances the generation.
void apply_clip(DrawableImpl& canvas, _XGC& gc);
/// Forgets the regions made from clip masks, whose XIDs are about to mean something else.
void forget_mask_clips();

/// Good until the next call.
HBRUSH solid_brush(u32 pixel);

/// A GC's pen, brush and mix mode, for as long as one call draws with them.
class Applied : Pinned {
public:
    Applied(HDC dc, HPEN pen, HBRUSH brush, int mix);
    ~Applied();

private:
    HDC dc_;
    HGDIOBJ previous_pen_, previous_brush_;
    int previous_mix_;
};

enum class Interior { untouched, filled };

[[nodiscard]] Applied apply_gc(const DrawableImpl& canvas, const _XGC& gc, Interior interior);

/// The frame of every drawing call: takes the lock and runs `paint(canvas, gc)` under the GC's
/// clip. Returns 1, or 0 where there is no back buffer or no GC.
int draw(Drawable drawable, GC gc, auto paint) {
    const Lock lock(g_mu);
    DrawableImpl* canvas = find_canvas(drawable);
    gc = ensure_gc(gc);
    if (!canvas || !gc) return 0;
    apply_clip(*canvas, *gc);
    paint(*canvas, *gc);
    return 1;
}

}  // namespace pxx
