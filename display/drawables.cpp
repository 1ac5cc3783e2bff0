// Back buffers, and the calls that know a drawable only as one.
#include <utility>

#include "base/bits.h"
#include "display/events.h"
#include "display/gc.h"

namespace pxx {

bool DrawableImpl::make_dib(unsigned new_width, unsigned new_height) {
    if (!is_valid_size(new_width, new_height)) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(new_width);
    info.bmiHeader.biHeight = -static_cast<LONG>(new_height);  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* memory = nullptr;
    const HDC screen = GetDC(nullptr);
    dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    mem_dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!dib || !mem_dc) {
        free_dib();
        return false;
    }

    SelectObject(mem_dc, dib);
    SetBkMode(mem_dc, TRANSPARENT);
    SetTextAlign(mem_dc, TA_BASELINE);
    bits = static_cast<u32*>(memory);
    width = static_cast<int>(new_width);
    height = static_cast<int>(new_height);
    return true;
}

void DrawableImpl::free_dib() {
    if (mem_dc) DeleteDC(std::exchange(mem_dc, nullptr));
    if (dib) DeleteObject(std::exchange(dib, nullptr));
    bits = nullptr;
    width = height = 0;
    clip.reset();
}

void DrawableImpl::resize_dib(int new_width, int new_height) {
    if (new_width < 1 || new_height < 1 || (new_width == width && new_height == height)) return;
    DrawableImpl other;
    if (!other.make_dib(new_width, new_height)) {
        // Kept, the old picture would pass for one of the whole window. Without a back buffer the
        // window shows nothing, takes no drawing and reads as 0 by 0, until a size that fits.
        free_dib();
        return;
    }
    other.background_pixel = background_pixel;
    other.clear(other.bounds());
    begin_writing();
    for (int y = 0; y < std::min(height, new_height); ++y) {
        std::copy_n(row(y), std::min(width, new_width), other.row(y));
    }

    std::swap(mem_dc, other.mem_dc);
    std::swap(dib, other.dib);
    bits = other.bits;
    width = new_width;
    height = new_height;
    clip.reset();
}

void DrawableImpl::clear(RECT area) {
    SelectClipRgn(mem_dc, nullptr);
    clip.reset();
    ++generation;
    FillRect(mem_dc, &area, solid_brush(background_pixel));
}

Drawable add_drawable(std::unique_ptr<DrawableImpl> drawable) {
    g_drawables.push_back(std::move(drawable));
    return static_cast<Drawable>(g_drawables.size());
}

}  // namespace pxx

using namespace pxx;

Pixmap XCreatePixmap(Display*, Drawable, unsigned width, unsigned height, unsigned depth) {
    const Lock lock(g_mu);
    if (!XOpenDisplay(nullptr)) return None;  // the root comes first in the table
    auto pixmap = std::make_unique<DrawableImpl>();
    pixmap->depth = depth;
    return pixmap->make_dib(width, height) ? add_drawable(std::move(pixmap)) : None;
}

Pixmap XCreateBitmapFromData(Display* display, Drawable drawable, const char* data, unsigned width,
                             unsigned height) {
    const Lock lock(g_mu);
    const Pixmap id = data ? XCreatePixmap(display, drawable, width, height, 1) : None;
    if (id == None) return None;
    const DrawableImpl& bitmap = *find_drawable(id);
    for (int y = 0; y < bitmap.height; ++y, data += (width + 7) / 8) {
        for (int x = 0; x < bitmap.width; ++x) bitmap.row(y)[x] = base::bit(data[x / 8], x & 7);
    }
    return id;
}

int XFreePixmap(Display*, Pixmap id) {
    const Lock lock(g_mu);
    DrawableImpl* pixmap = find_drawable(id);
    if (!pixmap || pixmap->is_window || pixmap->is_root) return 0;
    pixmap->free_dib();
    return 1;
}

Status XGetGeometry(Display*, Drawable id, Window* root, int* x, int* y, unsigned* width,
                    unsigned* height, unsigned* border_width, unsigned* depth) {
    const Lock lock(g_mu);
    const DrawableImpl* drawable = find_drawable(id);
    if (!drawable) return 0;
    if (root) *root = kRoot;
    if (x) *x = 0;
    if (y) *y = 0;
    if (width) *width = drawable->width;
    if (height) *height = drawable->height;
    if (border_width) *border_width = 0;
    if (depth) *depth = drawable->depth;
    return 1;
}

int XClearArea(Display*, Drawable id, int x, int y, unsigned width, unsigned height,
               Bool exposures) {
    const Lock lock(g_mu);
    DrawableImpl* canvas = find_canvas(id);
    if (!canvas) return 0;
    canvas->clear(to_rect(x, y, width, height));
    if (exposures) enqueue_expose(id, x, y, static_cast<int>(width), static_cast<int>(height));
    return 1;
}

int XClearWindow(Display* display, Window window) {
    return XClearArea(display, window, 0, 0, kMaxSide, kMaxSide, False);
}
