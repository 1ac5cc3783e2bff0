/*
 * Measures and draws text one glyph at a time, with the context's font or a shared default.
 * Drawing blends each glyph's coverage into the bitmap, piece by visible piece, and moves right by
 * the glyph's advance. Measuring adds up the same advances, so both agree on the width.
 */
#include <string_view>
#include <utility>

#include "platform/posix/font.h"
#include "platform/posix/unicode.h"

using namespace posix;

namespace {

Font* font_of(const DeviceContext& dc) {
    if (dc.font) return dc.font;
    // Opened once, on first use. If that fails the pointer stays null for good, so callers check
    // for it.
    static const std::unique_ptr<Font> default_font = Font::open({.face = "System", .bold = true});
    return default_font.get();
}

constexpr u32 blend(u32 paper, u32 ink, u32 coverage) {
    // Red and blue are far enough apart to share a multiplication.
    const u32 weight = coverage + (coverage >> 7);  // 0..256
    const auto mix = [&](u32 mask) {
        // The weights add up to 256, so the sum is at most 0xFF00FF00 and fits 32 bits. Coverage
        // 255 becomes weight 256 and gives exactly the ink; 0 leaves the paper as it was.
        return ((ink & mask) * weight + (paper & mask) * (256 - weight)) >> 8 & mask;
    };
    return mix(0xFF00FF) | mix(0x00FF00);
}

void draw_glyph(const DeviceContext& dc, const Glyph& glyph, int x, int y) {
    const RECT box = {x + glyph.box.left, y + glyph.box.top, x + glyph.box.right,
                      y + glyph.box.bottom};
    const u32 ink = dc.text_pixel;
    dc.for_each_visible(box, [&](RECT piece) {
        for (int row = piece.top; row < piece.bottom; ++row) {
            // The index counts from the whole box, not the clipped piece: in a box 8 wide, the
            // third row from its fourth column starts at 2 * 8 + 3 = 19.
            const u8* coverage =
                &glyph.coverage[(row - box.top) * (box.right - box.left) + piece.left - box.left];
            u32* pixels = dc.bitmap->at(piece.left, row);
            for (int i = 0; i < piece.right - piece.left; ++i) {
                pixels[i] = blend(pixels[i], ink, coverage[i]);
            }
        }
    });
}

}  // namespace

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD pitch_and_family, const wchar_t* face) {
    // A height of -16 asks for size 16. The caller owns the released font.
    return Font::open({.face = to_utf8(face),
                       .size = -height,
                       .fixed_pitch = (pitch_and_family & FIXED_PITCH) != 0,
                       .bold = weight >= FW_BOLD,
                       .italic = italic != 0})
        .release();
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    Font* font = font_of(*dc);
    if (font) *metrics = font->metrics();
    return font != nullptr;
}

BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size) {
    Font* font = font_of(*dc);
    if (!font) return false;
    // Summed in 64 bits and capped below, so a very long text cannot wrap to a negative width.
    i64 width = 0;
    for (wchar_t c : std::wstring_view(text, length)) width += font->glyph(c).advance;
    const TEXTMETRICW metrics = font->metrics();
    *size = {static_cast<LONG>(std::min<i64>(width, INT32_MAX)),
             metrics.tmAscent + metrics.tmDescent};
    return true;
}

// Returns the previous colour. Red, 0x0000FF as a COLORREF, is stored as 0xFF0000.
COLORREF SetTextColor(HDC dc, COLORREF color) {
    // Exchanging red and blue is its own inverse.
    return to_pixel(std::exchange(dc->text_pixel, to_pixel(color)));
}

BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length) {
    Font* font = font_of(*dc);
    if (!font) return false;
    // Stops well to the right of the widest bitmap, which also keeps x from growing with the
    // length of the text.
    for (int i = 0; i < length && x < 2 * kMaxSide; ++i) {
        const Glyph& glyph = font->glyph(text[i]);
        draw_glyph(*dc, glyph, x, y);
        x += glyph.advance;
    }
    return true;
}
