/*
 * Makes, selects and deletes the objects that drawing handles point to. SelectObject() leaves the
 * work to the object's select_into(), which puts it in the context and, for pens, brushes and
 * bitmaps, returns the one it replaces. A context does not own these three, so they must outlive
 * their use there; a clip region is shared instead. A change of bitmap or clip also renews the
 * context's bounds.
 */
#include "platform/posix/objects.h"

#include <sys/mman.h>

#include <utility>

namespace posix {
namespace {

// The stock objects are static and must never reach DeleteObject().
Pen g_black_pen(PS_SOLID, 1, RGB(0, 0, 0));
Brush g_white_brush(RGB(255, 255, 255));
Brush g_null_brush(0, true);

/// A context shares the region that it clips to, so selecting one copies nothing.
struct RegionObject final : Object {
    explicit RegionObject(std::span<const RECT> rectangles)
        : region(std::make_shared<Region>(rectangles)) {}

    // Returns null, as the old clip has no handle to give back. The context's share keeps the
    // region alive after DeleteObject().
    Object* select_into(DeviceContext& dc) override {
        dc.set_clip(region);
        return nullptr;
    }

    std::shared_ptr<const Region> region;
};

}  // namespace

Object* Pen::select_into(DeviceContext& dc) { return std::exchange(dc.pen, this); }
Object* Brush::select_into(DeviceContext& dc) { return std::exchange(dc.brush, this); }

Bitmap::Bitmap(int width, int height) : width(width), height(height) {
    // Anonymous memory starts zeroed, so a new bitmap is black. Failure is MAP_FAILED, not null,
    // and is turned into null for the callers' test.
    void* memory =
        mmap(nullptr, size_in_bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    pixels = memory == MAP_FAILED ? nullptr : static_cast<u32*>(memory);
}

Bitmap::~Bitmap() {
    if (pixels) munmap(pixels, size_in_bytes());
}

Object* Bitmap::select_into(DeviceContext& dc) {
    Bitmap* previous = dc.bitmap;
    dc.set_bitmap(this);
    return previous;
}

DeviceContext::DeviceContext() : pen(&g_black_pen), brush(&g_white_brush) {}

void DeviceContext::set_bitmap(Bitmap* new_bitmap) {
    bitmap = new_bitmap;
    bounds = bitmap ? bitmap->bounds() : RECT{};
    if (clip) bounds = intersection(bounds, clip->bounds());
}

void DeviceContext::set_clip(std::shared_ptr<const Region> new_clip) {
    clip = std::move(new_clip);
    // Works the bounds out afresh from the bitmap, so that a wider clip, or none, can enlarge them
    // again.
    set_bitmap(bitmap);
}

}  // namespace posix

using namespace posix;

HDC CreateCompatibleDC(HDC) { return new DeviceContext; }

BOOL DeleteDC(HDC dc) {
    delete dc;
    return true;
}

HGDIOBJ GetStockObject(int which) { return which == NULL_BRUSH ? &g_null_brush : nullptr; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (object) return object->select_into(*dc);
    dc->font = nullptr;  // the default font has no handle, so this is how it comes back
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    delete object;
    return true;
}

int SetROP2(HDC dc, int mix) { return std::exchange(dc->mix, mix); }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    // A negative biHeight means rows from the top down, the one order taken here: -480 gives 480
    // rows, while a positive height is refused.
    const int width = info->bmiHeader.biWidth, height = -info->bmiHeader.biHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(width, height);
    *bits = bitmap->pixels;
    // If the pixels could not be had, the unique_ptr still deletes the Bitmap.
    return bitmap->pixels ? bitmap.release() : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) { return new Pen(style, width, color); }

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
    return new Pen(style, static_cast<int>(width), brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return new Brush(color); }

HRGN ExtCreateRegion(const void*, DWORD, const RGNDATA* data) {
    // The rectangles lie directly behind the header, which is where `data + 1` points.
    return new RegionObject({reinterpret_cast<const RECT*>(data + 1), data->rdh.nCount});
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (region) {
        region->select_into(*dc);
    } else {
        dc->set_clip(nullptr);
    }
    return 1;
}
