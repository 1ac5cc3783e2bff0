// The first generation's drawing kit: moulded plastic, screws, lamps and key caps, and the drives
// and monitors that are made of them. Everything is drawn at once and nothing is retained.
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/color.h"
#include "base/hook.h"
#include "toolkit/style.h"
#include "toolkit/surface.h"

namespace kit {

using Points = std::initializer_list<Point>;

constexpr Srgb shadec(Srgb c, int percent) { return c.scaled(percent); }

/// The square around a circle.
constexpr Rect circle(int x, int y, int radius) {
    return {x - radius, y - radius, 2 * radius, 2 * radius};
}

inline constexpr Srgb kGreenLamp{70, 230, 100};
inline constexpr Srgb kRedLamp{235, 60, 50};

struct KeyColors {
    Srgb body, side, legend;
    Srgb special;  ///< beside the space bar and in the numeric column
};

/// One cap for each character, but "SPACE" is the bar between two blank caps.
inline constexpr std::string_view kKeyRows[] = {"`1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;'",
                                                "ZXCVBNM,./", "SPACE"};

enum class Screws { none, four };
enum class Slats { upright, level };

/// Made afresh for every picture. Depths, radii and line widths grow with the desk.
class Kit {
public:
    /// The power lamps of drives and monitors follow `powered`.
    Kit(const PxSurface& surface, SStyle_Manager& styles, Rect desk, bool powered);

    // Shapes and text

    void fill(Rect r, Srgb c) const;
    /// A vertical gradient in bands, which draw in at rounded corners.
    void grad_v(Rect r, Srgb top, Srgb bottom, int radius) const;
    void fill_rounded(Rect r, int radius, Srgb c) const;
    void frame_rounded(Rect r, int radius, Srgb c) const;
    void ellipse_fill(Rect r, Srgb c) const;
    void poly_fill(Points points, Srgb c) const;
    void thick_line(int x0, int y0, int x1, int y1, int width, Srgb c) const;
    /// In the current style's font, with the baseline at `y`.
    void label(int x, int y, std::string_view text, Srgb c) const;
    void label_center(Rect r, std::string_view text, Srgb c) const;
    int label_width(std::string_view text) const;
    /// In the 5x7 font, with the top row at `y`.
    void dot_text(int x, int y, std::string_view text, int scale, Srgb c) const;

    // Materials and small parts

    void cable(Points points, Srgb c, int width) const;
    void soft_shadow(Rect r) const;
    void plastic_grain(Rect r, Srgb c, unsigned seed) const;
    void plastic(Rect r, int radius, Srgb c, Screws screws, unsigned seed) const;
    void inset_panel(Rect r, int radius, Srgb c) const;
    void screw(int x, int y, int r) const;
    void led_glow(int x, int y, int r, Srgb c, bool on) const;
    /// `count` slats from one edge of `r` to the other; none where it is under 8 pixels either way.
    void vents(Rect r, int count, Srgb c, Slats slats = Slats::upright) const;
    /// A name plate; none under 30 by 10 pixels, and a blank one where the text would not fit.
    void plate(Rect r, std::string_view text, Srgb face, Srgb ink) const;
    void button(Rect r, std::string_view text, bool lit) const;

    // Whole units

    void key_cap(Rect r, Srgb body, Srgb side, char ch, Srgb legend) const;
    void keyboard(Rect r, std::span<const std::string_view> rows, const KeyColors& colors,
                  bool numpad) const;
    void drive_unit(Rect unit, Srgb c, std::string_view name, Rect slot, bool has_media,
                    bool lever) const;
    /// `draw_screen` comes after the bezel and before the edge of the glass.
    void crt_monitor(Rect box, Rect screen, Srgb c, std::string_view name,
                     Hook<void(Rect)> draw_screen) const;
    /// The screen and the edge of the glass over it: all of a monitor that a running machine
    /// changes.
    void crt_screen(Rect screen, Hook<void(Rect)> draw_screen) const;
    /// The part of a monitor's screen that the edge of the glass leaves clear.
    Rect clear_glass(Rect screen) const;
    /// The wall, and the desk top from `split_percent` of the height down.
    void desk_bg(int split_percent) const;

    int cable_width() const { return std::max(desk.w / 220, 3); }

    const PxSurface surface;
    const Rect desk;
    const bool powered;

private:
    void set_color(Srgb c) const;
    void thick_lines(std::span<const XSegment> segments, int width, Srgb c) const;
    void side_face(Rect box, int depth, Srgb c) const;
    void drive_lever(Rect unit, Rect slot, Srgb c) const;
    void monitor_knob(int x, int y, int radius, Srgb c) const;
    void wood_grain(Rect top) const;
    int box_depth() const { return std::max(desk.w / 130, 5); }

    static XSegment segment(int x0, int y0, int x1, int y1) {
        return {i16(x0), i16(y0), i16(x1), i16(y1)};
    }

    XFontStruct* font_;
};

}  // namespace kit
