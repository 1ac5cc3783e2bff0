// A GC's clip as a system region: made once for each change, and selected only when it differs.
#include <cstring>
#include <map>

#include "display/gc.h"

namespace pxx {
namespace {

// The generation makes old entries useless: apply_clip raises it whenever a canvas is prepared for
// drawing, so a clip made from earlier pixels no longer matches.
struct ClipKey {
    Pixmap mask;
    u64 generation;
    int x_origin, y_origin;

    friend auto operator<=>(const ClipKey&, const ClipKey&) = default;
};

constexpr std::size_t kClipCacheLimit = 1024;

std::map<ClipKey, Clip> g_clip_cache;

/// Collects rectangles, moved by a GC's clip origin, in the form that the system takes.
class RegionBuilder {
public:
    explicit RegionBuilder(const _XGC& gc) : dx_(gc.clip_x_origin), dy_(gc.clip_y_origin) {}

    void add(int x, int y, unsigned width, unsigned height) {
        // The offsets are 64 bits wide, so moving the rectangle cannot overflow before it is cut
        // to size.
        const RECT area = cut_to(to_rect(x + dx_, y + dy_, width, height), kMaxSide, kMaxSide);
        if (!is_empty(area)) data_.push_back(area);
    }

    Clip finish() {
        // The leading slots hold the header and are not rectangles. With three rectangles the
        // vector has five slots, and the size below is 80 bytes.
        const auto count = static_cast<DWORD>(data_.size() - kHeaderSlots);
        const RGNDATAHEADER header = {.dwSize = sizeof header,
                                      .iType = RDH_RECTANGLES,
                                      .nCount = count,
                                      .nRgnSize = 0,
                                      .rcBound = {0, 0, kMaxSide, kMaxSide}};
        std::memcpy(data_.data(), &header, sizeof header);
        const auto size = static_cast<DWORD>(data_.size() * sizeof(RECT));
        return Owned<HRGN>(
            ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data_.data())));
    }

private:
    // The system wants the header directly before the rectangles. It takes 32 bytes and a RECT 16,
    // so two blank slots are kept for it at the front.
    static constexpr std::size_t kHeaderSlots = sizeof(RGNDATAHEADER) / sizeof(RECT);

    i64 dx_, dy_;
    std::vector<RECT> data_ = std::vector<RECT>(kHeaderSlots);
};

/// Where the mask's pixels are not zero.
Clip clip_region(const DrawableImpl& mask, const _XGC& gc) {
    const auto is_set = [](u32 pixel) { return (pixel & kPixelBits) != 0; };
    // GDI may still hold drawing back in a batch, and the loop below reads the mask's pixels
    // directly.
    GdiFlush();
    RegionBuilder region(gc);
    for (int y = 0; y < mask.height; ++y) {
        const u32 *row = mask.row(y), *end = row + mask.width;
        // Each run of set pixels becomes a rectangle one pixel high. The row 0 1 1 0 1 gives x 1
        // with width 2, then x 4 with width 1. A row that ends in zeros yields a last run of width
        // 0, which add drops.
        for (const u32* gap = row; gap != end;) {
            const u32* run = std::find_if(gap, end, is_set);
            gap = std::find_if_not(run, end, is_set);
            region.add(static_cast<int>(run - row), y, static_cast<unsigned>(gap - run), 1);
        }
    }
    return region.finish();
}

// The result refers into the cache and holds only until entries are next removed, so apply_clip
// uses it at once.
const Clip& mask_clip(const DrawableImpl& mask, const _XGC& gc) {
    const ClipKey key = {gc.clip_mask, mask.generation, gc.clip_x_origin, gc.clip_y_origin};
    const auto found = g_clip_cache.find(key);
    if (found != g_clip_cache.end()) return found->second;

    // Clips of the mask's earlier contents can never match again. Those of its present contents at
    // other origins stay.
    std::erase_if(g_clip_cache, [&](const auto& entry) {
        return entry.first.mask == key.mask && entry.first.generation != key.generation;
    });
    // Emptying comes before the insertion, so the new entry survives it.
    if (g_clip_cache.size() >= kClipCacheLimit) g_clip_cache.clear();
    return g_clip_cache[key] = clip_region(mask, gc);
}

const Clip& rectangles_clip(_XGC& gc) {
    // Made on first use and then kept in the GC, so a change of rectangles or origin takes effect
    // only once this field is reset.
    if (!gc.rectangles_clip) [[unlikely]] {
        RegionBuilder region(gc);
        for (const XRectangle& r : gc.clip_rectangles) region.add(r.x, r.y, r.width, r.height);
        gc.rectangles_clip = region.finish();
    }
    return gc.rectangles_clip;
}

const Clip kNoClip;

// Rectangles take precedence over a mask. With neither, the null region makes SelectClipRgn remove
// the clip.
const Clip& clip_of(_XGC& gc) {
    if (gc.use_rects) return rectangles_clip(gc);
    const DrawableImpl* mask = find_canvas(gc.clip_mask);
    return mask ? mask_clip(*mask, gc) : kNoClip;
}

}  // namespace

void apply_clip(DrawableImpl& canvas, _XGC& gc) {
    if (const Clip& clip = clip_of(gc); clip != canvas.clip) {
        SelectClipRgn(canvas.mem_dc, clip.get());
        canvas.clip = clip;
    }
    // Counted even when the clip is unchanged, because the canvas may itself serve as a mask and
    // its pixels are about to change.
    ++canvas.generation;
}

void forget_mask_clips() { g_clip_cache.clear(); }

}  // namespace pxx
