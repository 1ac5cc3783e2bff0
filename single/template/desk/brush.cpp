#include "single/template/desk/brush.h"

#include "single/font/rigfont.h"
#include "single/shell/widget.h"

namespace gen2 {

using single::set_color;

void Brush::fill(Rect r, Srgb color) const {
    set_color(surface_, color);
    surface_.fill(r);
}

void Brush::fill_rounded(Rect r, int radius, Srgb color) const {
    set_color(surface_, color);
    surface_.fill_rounded(r, radius);
}

void Brush::frame_rounded(Rect r, int radius, Srgb color) const {
    set_color(surface_, color);
    surface_.frame_rounded(r, radius);
}

void Brush::gradient(Rect r, Srgb top, Srgb bottom, int radius) const {
    if (r.empty()) return;
    const int bands = std::clamp(r.h / 4, 8, 64), e = r.fit_radius(radius);

    // The corners take the end bands' colours, and the other bands keep out of them.
    fill_rounded({r.x, r.y, r.w, 2 * e}, e, top);
    fill_rounded({r.x, r.bottom() - 2 * e, r.w, 2 * e}, e, top.toward(bottom, bands - 1, bands));
    for (int i = 0; i < bands; ++i) {
        const int from = i * r.h / bands, to = (i + 1) * r.h / bands;
        const int wide_from = std::max(from, e), wide_to = std::min(to, r.h - e);
        set_color(surface_, top.toward(bottom, i, bands));
        surface_.fill({r.x, r.y + wide_from, r.w, wide_to - wide_from});
        if (from < e || to > r.h - e) surface_.fill({r.x + e, r.y + from, r.w - 2 * e, to - from});
    }
    frame_rounded(r, radius, shade(bottom, -30));
}

void Brush::grain(Rect r, int dots, Srgb color) const {
    u32 state = 12345;
    const auto below = [&state](int limit) {
        state = state * 1103515245 + 12345;
        return static_cast<int>(state >> 8) % std::max(limit, 1);
    };
    set_color(surface_, color);
    for (int i = 0; i < dots; ++i) {
        const int x = r.x + below(r.w);
        surface_.point(x, r.y + below(r.h));
    }
}

void Brush::draw_text(std::string_view text, int x, int y, int scale, Srgb color) const {
    set_color(surface_, color);
    surface_.dot_text(x, y, text, scale, rigfont::glyph);
}

void Brush::draw_centred(std::string_view text, Rect r, int y, int scale, Srgb color) const {
    const int width = base::kGlyphAdvance * scale * static_cast<int>(text.size());
    draw_text(text, r.x + (r.w - width) / 2, y, scale, color);
}

}  // namespace gen2
