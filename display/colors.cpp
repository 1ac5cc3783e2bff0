// Colours. A pixel is its own red, green and blue, so there is nothing to allocate.
#include <algorithm>
#include <string_view>

#include "base/bits.h"
#include "display/xlib.h"

namespace {

struct NamedColor {
    std::string_view name;
    u32 pixel;
};

constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x00FF00},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"gray", 0x808080},  {"grey", 0x808080},   {"orange", 0xFFA500}, {"purple", 0x800080},
};

}  // namespace

Status XAllocColor(Display*, Colormap, XColor* color) {
    if (!color) return 0;
    // Keeps the upper byte of each 16-bit channel: red 0x1234, green 0xABCD and blue 0 give
    // 0x12AB00.
    color->pixel = (color->red >> 8) << 16 | (color->green >> 8) << 8 | color->blue >> 8;
    return 1;
}

int XQueryColor(Display*, Colormap, XColor* color) {
    if (!color) return 0;
    const auto channel = [color](int first_bit) {
        // Times 257 repeats the byte in both halves, so 0x80 becomes 0x8080 and 0xFF the full
        // 0xFFFF. XAllocColor then gets the same pixel back.
        return static_cast<u16>(base::bits(color->pixel, first_bit, 8) * 257);
    };
    color->red = channel(16);
    color->green = channel(8);
    color->blue = channel(0);
    return 1;
}

Status XAllocNamedColor(Display* display, Colormap colormap, const char* name, XColor* screen,
                        XColor* exact) {
    const std::string_view wanted = name ? name : "";
    // The comparison is exact, so "Red" is not found.
    const NamedColor* found = std::ranges::find(kNamedColors, wanted, &NamedColor::name);
    const bool known = found != std::end(kNamedColors);
    for (XColor* color : {screen, exact}) {
        // An unknown name leaves both colours black and returns 0. Either pointer may be null,
        // which XQueryColor checks for itself.
        if (color) color->pixel = known ? found->pixel : 0;
        XQueryColor(display, colormap, color);
    }
    return known;
}
