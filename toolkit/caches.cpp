/*
 * Remembers pixel values and fonts obtained from the X server, so that a repeated request needs no
 * round trip. Colours go into a fixed hash table and fonts into a map, both keyed by display and
 * both filled only after a successful request. Neither has a lock. With caching off nothing is
 * inserted, so the lookups simply miss.
 */
#include "toolkit/caches.h"

#include <array>
#include <cstdlib>
#include <map>

#include "base/color.h"

namespace xf {
namespace {

/// Open addressing. It is dropped whole at three quarters full, so a probe always ends.
class ColorTable {
public:
    struct Key {
        Display* display;
        int screen;
        u32 rgb;
        bool operator==(const Key&) const = default;
    };

    const u32* find(Key key) {
        const Slot& slot = probe(key);
        return slot.used ? &slot.pixel : nullptr;
    }

    // The key must be absent, or it is counted twice. At 1537 entries the table is cleared before
    // probing, so the new colour survives.
    void insert(Key key, u32 pixel) {
        if (entries_ > kSlots * 3 / 4) *this = {};
        probe(key) = {key, pixel, true};
        ++entries_;
    }

private:
    // The shift by 21 in probe leaves 11 bits, 0 to 2047, and must change with this size.
    static constexpr unsigned kSlots = 2048;

    struct Slot {
        Key key;
        u32 pixel;
        bool used;
    };

    /// The slot that holds `key`, or the one where it would go.
    Slot& probe(Key key) {
        // The product's high bits: its low ones know nothing of the red channel.
        auto hash = reinterpret_cast<std::uintptr_t>(key.display) >> 4 ^ key.screen * 40503u ^
                    key.rgb * 0x9E3779B1u >> 21;
        while (table_[hash % kSlots].used && table_[hash % kSlots].key != key) ++hash;
        return table_[hash % kSlots];
    }

    std::array<Slot, kSlots> table_{};
    unsigned entries_ = 0;
};

constinit ColorTable g_colors;

auto& font_cache() {
    static std::map<std::pair<Display*, std::string>, XFontStruct*> fonts;
    return fonts;
}

}  // namespace

bool no_cache() {
    // Read once, so later changes to the variable do nothing; ON or true leaves caching on.
    static const bool off = [] {
        const char* setting = std::getenv("PALLUX_NO_CACHE");
        const std::string_view value = setting ? setting : "";
        return value == "1" || value == "on";
    }();
    return off;
}

u32 alloc_color_cached(Display* display, int screen, int r, int g, int b) {
    const ColorTable::Key key{display, screen, Srgb{r, g, b}.packed()};
    if (const u32* pixel = g_colors.find(key)) return *pixel;

    // X channels have 16 bits: 255 becomes 0xFF00.
    const auto widen = [](int channel) { return static_cast<u16>((channel & 0xFF) << 8); };
    XColor color{0, widen(r), widen(g), widen(b), DoRed | DoGreen | DoBlue, 0};
    if (!XAllocColor(display, PXXDefaultColormap(display, screen), &color)) {
        // Not cached, so the next call tries again.
        return PXXBlackPixel(display, screen);
    }
    if (!no_cache()) g_colors.insert(key, color.pixel);
    return color.pixel;
}

XFontStruct* load_font_cached(Display* display, const std::string& name) {
    if (name.empty()) return nullptr;
    auto& fonts = font_cache();
    if (const auto known = fonts.find({display, name}); known != fonts.end()) return known->second;

    XFontStruct* font = XLoadQueryFont(display, name.c_str());
    // A failed load is not remembered and is tried again next time.
    if (font && !no_cache()) fonts[{display, name}] = font;
    return font;
}

void forget_fonts(Display* display) {
    // Drops the entries without freeing the fonts.
    std::erase_if(font_cache(),
                  [display](const auto& font) { return font.first.first == display; });
}

}  // namespace xf
