/*
 * Keeps a list of styles and the index of the current one. Adding a style resolves its colours to
 * display pixels and its font through the xf caches; selecting goes by name, and callers get the
 * current style as a copy.
 */
#include "toolkit/style.h"

#include <cstdio>

#include "toolkit/caches.h"
#include "toolkit/theme.h"

int SStyle_Manager::add_style_ex(const std::string& name, Srgb c1, Srgb c2, Srgb c3, Srgb c4,
                                 int value1, int value2, const std::string& font_name) {
    SStyle style{.colors = {c1, c2, c3, c4},
                 .valid = true,
                 .value1 = value1,
                 .value2 = value2,
                 .name = name};
    std::ranges::transform(style.colors, style.pixels.begin(), [this](Srgb c) {
        return xf::alloc_color_cached(display, screen_number, c.r, c.g, c.b);
    });

    for (const char* candidate : {font_name.c_str(), "fixed", "helvetica"}) {
        // The first candidate that loads is kept and the rest are passed over. If none loads, the
        // list stays unchanged.
        if (!style.font) style.font = xf::load_font_cached(display, candidate);
    }
    if (!style.font) {
        std::printf("Failed to load any font (tried: %s%sfixed, helvetica)\n", font_name.c_str(),
                    font_name.empty() ? "" : ", ");
        return -1;
    }

    // Must precede push_back: only before it is the size the new style's index. `emplace` ignores
    // a name already there, so a duplicate is listed but `select` still finds the first.
    by_name.emplace(name, static_cast<int>(list.size()));
    list.push_back(std::move(style));
    return 0;
}

int SStyle_Manager::add_theme_style(const std::string& name, int value1, int value2,
                                    const std::string& font_name) {
    std::array<u32, 4> rgb = {0xE1E1E1, 0x787878, 0x3C3C3C, 0x141414};
    if (const PxTheme* theme = px_theme_active_ref()) {
        rgb = {theme->colors[2], theme->colors[5], theme->colors[1], theme->colors[1]};
    }
    return add_style_ex(name, Srgb::from(rgb[0]), Srgb::from(rgb[1]), Srgb::from(rgb[2]),
                        Srgb::from(rgb[3]), value1, value2, font_name);
}

void SStyle_Manager::select(const std::string& name) {
    if (const auto named = by_name.find(name); named != by_name.end()) current = named->second;
}

SStyle SStyle_Manager::current_style() {
    if (list.empty()) return {};
    // An index outside the list, which the public field allows, falls back to the first style.
    if (current < 0 || current >= std::ssize(list)) current = 0;
    return list[current];
}
