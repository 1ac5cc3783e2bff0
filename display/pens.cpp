// A GC as the system's pen, brush and mix mode. The objects are made once and kept.
#include <unordered_map>

#include "display/gc.h"

namespace pxx {
namespace {

/// Keeps its first few thousand objects for good: Windows allows a process only ten thousand.
template <class Key, class Handle, class Hash = std::hash<Key>>
class ObjectCache {
public:
    /// An object for which there is no room lasts until the next such.
    Handle get(const Key& key, auto make) {
        // The cache keeps ownership: callers must not delete what they get.
        if (const auto found = kept_.find(key); found != kept_.end()) return found->second.get();
        const Handle object = make();
        // A failed creation is not remembered, so the next request for that key tries again. Once
        // the cache is full, reset deletes the previous passing object, which must by then be out
        // of every device context.
        if (object) (kept_.size() < kLimit ? kept_[key] : passing_).reset(object);
        return object;
    }

private:
    // This applies to each cache. The pens and brushes together can thus keep 8192 objects, which
    // leaves some of the process's allowance for everything else.
    static constexpr std::size_t kLimit = 4096;

    std::unordered_map<Key, Owned<Handle>, Hash> kept_;
    Owned<Handle> passing_;
};

struct PenKey {
    u32 pixel;
    int width;
    DWORD style;

    friend bool operator==(PenKey, PenKey) = default;

    struct Hash {
        std::size_t operator()(PenKey key) const noexcept {
            // Widened to 64 bits first, since shifting a 32-bit width by 40 would be undefined.
            const u64 style = key.style, width = key.width;
            return key.pixel ^ style << 24 ^ width << 40;
        }
    };
};

ObjectCache<PenKey, HPEN, PenKey::Hash> g_pen_cache;
ObjectCache<u32, HBRUSH> g_brush_cache;

constexpr DWORD kPlainStyle = PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER;

DWORD pen_style(const _XGC& gc) {
    // Both dashed styles get the same pen; the key carries no background colour for the gaps.
    const bool dashed = gc.line_style == LineOnOffDash || gc.line_style == LineDoubleDash;
    const DWORD cap = gc.cap_style == CapRound        ? PS_ENDCAP_ROUND
                      : gc.cap_style == CapProjecting ? PS_ENDCAP_SQUARE
                                                      : PS_ENDCAP_FLAT;
    const DWORD join = gc.join_style == JoinRound   ? PS_JOIN_ROUND
                       : gc.join_style == JoinBevel ? PS_JOIN_BEVEL
                                                    : PS_JOIN_MITER;
    return (dashed ? PS_DASH : PS_SOLID) | cap | join;
}

HPEN make_pen(PenKey key) {
    const COLORREF color = to_colorref(key.pixel);
    // Only a geometric pen honours caps, joins and a dashed wide line. A one-pixel line with round
    // caps therefore comes here too, while a plain one goes straight to CreatePen, which is also
    // the fallback if ExtCreatePen fails.
    if (key.width > 1 || key.style != kPlainStyle) {
        const LOGBRUSH brush = {.lbStyle = BS_SOLID, .lbColor = color, .lbHatch = 0};
        if (HPEN pen = ExtCreatePen(PS_GEOMETRIC | key.style, key.width, &brush, 0, nullptr)) {
            return pen;
        }
    }
    return CreatePen(PS_SOLID, key.width, color);
}

int mix_mode(int function) {
    switch (function) {
    case GXclear: return R2_BLACK;
    case GXnoop: return R2_NOP;
    case GXxor: return R2_XORPEN;
    case GXinvert: return R2_NOT;
    case GXset: return R2_WHITE;
    // GXcopy lands here, as does any function without a case above.
    default: return R2_COPYPEN;
    }
}

}  // namespace

HBRUSH solid_brush(u32 pixel) {
    return g_brush_cache.get(pixel, [pixel] { return CreateSolidBrush(to_colorref(pixel)); });
}

Applied::Applied(HDC dc, HPEN pen, HBRUSH brush, int mix)
    : dc_(dc),
      previous_pen_(SelectObject(dc, pen)),
      previous_brush_(SelectObject(dc, brush)),
      previous_mix_(SetROP2(dc, mix)) {}

// Puts back what the constructor displaced. GDI does not delete a pen or brush that is still
// selected, so this has to happen before the cache may drop it.
Applied::~Applied() {
    SelectObject(dc_, previous_pen_);
    SelectObject(dc_, previous_brush_);
    SetROP2(dc_, previous_mix_);
}

Applied apply_gc(const DrawableImpl& canvas, const _XGC& gc, Interior interior) {
    const PenKey key = {.pixel = gc.foreground,
                        .width = std::clamp<int>(gc.line_width, 1, kMaxSide),
                        .style = pen_style(gc)};
    const HPEN pen = g_pen_cache.get(key, [key] { return make_pen(key); });
    const HBRUSH brush = interior == Interior::filled
                             ? solid_brush(gc.foreground)
                             : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // The caller must hold the result for as long as it draws, because its destructor undoes the
    // selection.
    return {canvas.mem_dc, pen, brush, mix_mode(gc.function)};
}

}  // namespace pxx
