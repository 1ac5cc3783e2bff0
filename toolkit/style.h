// Named text styles: four colours and a font each.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "base/color.h"
#include "display/xlib.h"

struct SStyle {
    std::array<u32, 4> pixels{};
    std::array<Srgb, 4> colors{};
    bool valid = false;
    int value1 = 0, value2 = 1;   ///< kept for the program, not interpreted
    XFontStruct* font = nullptr;  ///< the display owns it
    std::string name;
};

struct SStyle_Manager {
    SStyle_Manager(Display* display, Window window, int screen_number, GC gc)
        : display(display), window(window), screen_number(screen_number), gc(gc) {}

    /// 0, or -1 when neither `font_name` nor a fallback font loads.
    int add_style_ex(const std::string& name, Srgb c1, Srgb c2, Srgb c3, Srgb c4, int value1,
                     int value2, const std::string& font_name);
    /// The same in the active theme's colours, or in greys when there is none.
    int add_theme_style(const std::string& name, int value1, int value2,
                        const std::string& font_name);

    /// Makes the first style of that name current, if there is one.
    void select(const std::string& name);
    /// Without styles, an invalid one that has no font.
    SStyle current_style();

    std::vector<SStyle> list;
    std::unordered_map<std::string, int> by_name;
    Display* display;
    Window window;
    int screen_number;
    GC gc;
    int current = 0;
};
