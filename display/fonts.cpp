#include "display/fonts.h"

#include <map>

#include "base/text.h"
#include "display/gc.h"

using namespace pxx;

namespace {

constexpr int kDefaultPixelSize = 13;

struct FontImpl {
    Owned<HFONT> system_font;
    XFontStruct record;
};

std::map<Font, FontImpl> g_fonts;
Font g_next_font = 1;

HFONT find_font(Font id) {
    const auto found = g_fonts.find(id);
    return found == g_fonts.end() ? nullptr : found->second.system_font.get();
}

/// Keeps a font, if there is one, selected for a while.
class SelectedFont : Pinned {
public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), font_(font) {
        if (font_) previous_ = SelectObject(dc_, font_);
    }
    ~SelectedFont() {
        if (font_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_ = nullptr;
};

/// Runs `measure(dc)` on a context that has the font.
void with_font(HFONT font, auto measure) {
    const HDC screen = GetDC(nullptr);
    {
        const SelectedFont selected(screen, font);
        measure(screen);
    }
    ReleaseDC(nullptr, screen);
}

int text_width(HFONT font, std::string_view text) {
    const std::wstring& wide = widen(text);
    SIZE size{};
    with_font(font, [&](HDC dc) {
        GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
    });
    return size.cx;
}

/// The field after the seventh dash of a logical font description.
int pixel_size(std::string_view name) {
    for (int field = 0; field < 7; ++field) {
        const std::size_t dash = name.find('-');
        if (dash == name.npos) return kDefaultPixelSize;
        name.remove_prefix(dash + 1);
    }
    const int size = base::leading_int(name);
    return size > 0 ? size : kDefaultPixelSize;
}

XFontStruct describe(HFONT font, bool fixed_pitch) {
    TEXTMETRICW metrics{};
    with_font(font, [&](HDC dc) { GetTextMetricsW(dc, &metrics); });

    XFontStruct record{};
    record.min_char_or_byte2 = 32;
    record.max_char_or_byte2 = 255;
    record.ascent = record.min_bounds.ascent = record.max_bounds.ascent = metrics.tmAscent;
    record.descent = record.min_bounds.descent = record.max_bounds.descent = metrics.tmDescent;
    record.min_bounds.width = fixed_pitch ? text_width(font, "M") : metrics.tmAveCharWidth;
    record.max_bounds.width = fixed_pitch ? record.min_bounds.width : metrics.tmMaxCharWidth;
    return record;
}

}  // namespace

void pxx::free_fonts() { g_fonts.clear(); }

XFontStruct* XLoadQueryFont(Display*, const char* given_name) {
    const std::string name = base::to_lower(given_name ? given_name : "fixed");
    const auto has = [&](auto... words) { return (... || (name.find(words) != name.npos)); };
    const bool fixed_pitch = has("fixed", "courier", "mono");

    const Lock lock(g_mu);
    // A negative height is that of the characters, not of their cell.
    Owned<HFONT> font(CreateFontW(-pixel_size(name), 0, 0, 0, has("bold") ? FW_BOLD : FW_NORMAL,
                                  has("-i-", "italic", "oblique"), false, false, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  fixed_pitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS,
                                  fixed_pitch ? L"Consolas" : L"Tahoma"));
    if (!font) return nullptr;

    FontImpl& entry = g_fonts[g_next_font];
    entry.record = describe(font.get(), fixed_pitch);
    entry.record.fid = g_next_font++;
    entry.system_font = std::move(font);
    return &entry.record;
}

int XFreeFont(Display*, XFontStruct* font) {
    if (!font) return 0;
    const Lock lock(g_mu);
    g_fonts.erase(Font{font->fid});  // a copy: the record goes with the entry
    return 1;
}

int XTextWidth(const XFontStruct* font, const char* text, int length) {
    if (!font || !text || length <= 0) return 0;
    const Lock lock(g_mu);
    if (const HFONT known = find_font(font->fid)) {
        return text_width(known, std::string_view(text, length));
    }
    return static_cast<int>(i64{length} * font->max_bounds.width);
}

int XDrawString(Display*, Drawable drawable, GC gc, int x, int y, const char* text, int length) {
    if (!text) return 0;
    return draw(drawable, gc, [&](const DrawableImpl& canvas, const _XGC& context) {
        const std::wstring& wide = widen(std::string_view(text, std::max(length, 0)));
        const SelectedFont selected(canvas.mem_dc, find_font(context.font));
        SetTextColor(canvas.mem_dc, to_colorref(context.foreground));
        TextOutW(canvas.mem_dc, within_reach(x), within_reach(y), wide.data(),
                 static_cast<int>(wide.size()));
    });
}

int XDrawImageString(Display* display, Drawable drawable, GC gc, int x, int y, const char* text,
                     int length) {
    return XDrawString(display, drawable, gc, x, y, text, length);
}
