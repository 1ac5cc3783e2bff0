// The inside of the display layer: the display record, the lock and the table of drawables.
// Whatever is declared in namespace pxx expects its caller to hold the lock.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "display/xlib.h"
#include "platform/win32.h"

struct _XDisplay {
    Visual visual;
    GC default_gc = nullptr;
    u32 request_count = 0;
    std::deque<XEvent> queue = {};
};

namespace pxx {

inline constexpr Window kRoot = 1;
inline constexpr Colormap kColormap = 1;
inline constexpr int kDepth = 32;
inline constexpr u32 kPixelBits = 0xFFFFFF;
inline constexpr wchar_t kWindowClass[] = L"PalluxXWin32";

/// No drawable is wider or higher, nor any image read from one.
inline constexpr unsigned kMaxSide = PXXMaxSide;

constexpr bool is_valid_size(unsigned width, unsigned height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

/// Beyond anything that the 16-bit records can express, yet well within the system's arithmetic.
inline constexpr int kFar = 1 << 17;

constexpr LONG within_reach(i64 coordinate) {
    return static_cast<LONG>(std::clamp<i64>(coordinate, -kFar, kFar));
}

/// A size above INT_MAX is a negative one that a caller's layout came up with: it covers nothing.
constexpr bool is_negative(unsigned size) { return size > INT32_MAX; }

constexpr RECT to_rect(i64 x, i64 y, unsigned width, unsigned height) {
    return {within_reach(x), within_reach(y), within_reach(x + (is_negative(width) ? 0 : width)),
            within_reach(y + (is_negative(height) ? 0 : height))};
}

constexpr bool is_empty(RECT r) { return r.left >= r.right || r.top >= r.bottom; }

/// The part of `r` that lies in an area of this size at the origin.
constexpr RECT cut_to(RECT r, LONG width, LONG height) {
    return {std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, width),
            std::min(r.bottom, height)};
}

/// A caller's array; empty if it is null or its count negative.
template <class T>
constexpr std::span<const T> list_of(const T* items, int count) {
    return {items, items && count > 0 ? static_cast<std::size_t>(count) : 0};
}

struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

/// A pen, brush, font or region of the system's.
template <class Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, ObjectDeleter>;

/// A clip region; null for no clipping.
using Clip = std::shared_ptr<std::remove_pointer_t<HRGN>>;

/// The root, a window or a pixmap, with the back buffer that all drawing goes to.
struct DrawableImpl : Pinned {
    ~DrawableImpl() { free_dib(); }

    /// Gives a drawable without a back buffer a black one.
    bool make_dib(unsigned new_width, unsigned new_height);
    void free_dib();
    /// Keeps the top left of the picture and fills the rest with the background. A size that no
    /// back buffer can have leaves none.
    void resize_dib(int new_width, int new_height);

    RECT bounds() const { return {0, 0, width, height}; }
    u32* row(int y) const { return bits + std::ptrdiff_t{y} * width; }

    /// Comes before any writing to `bits`.
    void begin_writing() {
        GdiFlush();
        ++generation;
    }
    /// Sets `area` to the background, whatever the clip.
    void clear(RECT area);

    bool is_window = false, is_root = false;
    HWND hwnd = nullptr;
    HDC mem_dc = nullptr;
    HBITMAP dib = nullptr;
    u32* bits = nullptr;
    int width = 0, height = 0;
    u32 depth = kDepth;
    u32 background_pixel = 0;
    i32 event_mask = 0;
    Atom protocol = None;
    bool mapped = false;
    u64 generation = 0;  ///< advances whenever the pixels may have changed
    Clip clip;           ///< stays selected in `mem_dc` until a call wants another
};

inline std::recursive_mutex g_mu;
using Lock = std::lock_guard<std::recursive_mutex>;

inline std::unique_ptr<Display> g_display;
/// An XID is a place in this table, plus one.
inline std::vector<std::unique_ptr<DrawableImpl>> g_drawables;

inline DrawableImpl* find_drawable(Drawable id) {
    return id - 1 < g_drawables.size() ? g_drawables[id - 1].get() : nullptr;
}

/// The drawable, if it has a back buffer.
inline DrawableImpl* find_canvas(Drawable id) {
    DrawableImpl* drawable = find_drawable(id);
    return drawable && drawable->bits ? drawable : nullptr;
}

Drawable add_drawable(std::unique_ptr<DrawableImpl> drawable);

/// Copies a mapped window's back buffer to the screen.
void present(const DrawableImpl& drawable);

/// UTF-8 as the system's wide text; empty if it is not valid. Lasts until the next call.
const std::wstring& widen(std::string_view text);

}  // namespace pxx
