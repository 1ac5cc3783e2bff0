// What the drawing handles point to.
#pragma once

#include <memory>

#include "base/hook.h"
#include "platform/posix/gdi.h"
#include "platform/posix/region.h"

namespace posix {

/// From 0x00BBGGRR to a bitmap's 0x00RRGGBB.
constexpr u32 to_pixel(COLORREF color) { return __builtin_bswap32(color) >> 8; }

struct Object : Pinned {
    virtual ~Object() = default;

    /// Takes the place of the context's object of the same kind, and returns that.
    virtual Object* select_into(DeviceContext& dc) = 0;
};

struct Pen final : Object {
    Pen(DWORD style, int width, COLORREF color)
        : pixel(to_pixel(color)),
          width(std::max(width, 1)),
          dashed((style & PS_STYLE_MASK) == PS_DASH),
          cap(style & PS_ENDCAP_MASK),
          join(style & PS_JOIN_MASK) {}
    Object* select_into(DeviceContext& dc) override;

    u32 pixel;
    int width;
    bool dashed;
    DWORD cap, join;
};

struct Brush final : Object {
    explicit Brush(COLORREF color, bool hollow = false) : pixel(to_pixel(color)), hollow(hollow) {}
    Object* select_into(DeviceContext& dc) override;

    u32 pixel;
    bool hollow;
};

/// Its pixels are a mapping of their own: a page costs nothing until it is drawn on, and the
/// desktop can put shared memory in its place.
struct Bitmap final : Object {
    Bitmap(int width, int height);
    ~Bitmap() override;
    Object* select_into(DeviceContext& dc) override;

    RECT bounds() const { return {0, 0, width, height}; }
    std::size_t size_in_bytes() const { return sizeof(u32) * width * height; }
    u32* at(int x, int y) const { return pixels + std::ptrdiff_t{y} * width + x; }

    int width, height;
    u32* pixels;  ///< null when there was no memory
    /// The desktop's name for the pixels, for as long as it shares them.
    std::shared_ptr<const u32> segment;
};

struct Font;

struct DeviceContext {
    DeviceContext();

    void set_bitmap(Bitmap* new_bitmap);
    void set_clip(std::shared_ptr<const Region> new_clip);

    /// Cuts `area` into the rectangles that may be drawn on.
    void for_each_visible(RECT area, auto visit) const {
        area = intersection(area, bounds);
        if (is_empty(area)) return;
        clip ? clip->for_each_piece(area, visit) : visit(area);
    }

    RECT bounds{};  ///< nothing outside is visible
    Bitmap* bitmap = nullptr;
    std::shared_ptr<const Region> clip;
    Window* window = nullptr;  ///< in place of a bitmap
    Pen* pen;
    Brush* brush;
    Font* font = nullptr;  ///< null for the default font
    u32 text_pixel = 0;
    int mix = R2_COPYPEN;
};

}  // namespace posix
