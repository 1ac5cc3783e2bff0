#include "single/template/desk/picture.h"

#include "single/template/desk/brush.h"
#include "single/template/renderer.h"

namespace gen2 {
namespace {

using single::Layout;

constexpr int kKeysPerRow = 15;
constexpr const char* kCommonRows[] = {"1234567890-=", "QWERTYUIOP[]", "ASDFGHJKL;#", "ZXCVBNM,./"};
constexpr PxScanlines kScanlines{.period = 4, .red = {2, 3}, .green = {2, 3}, .blue = {3, 4}};

/// `dark`, unless it could not be read on plastic of this colour.
constexpr Srgb ink_on(Srgb plastic, Srgb dark) {
    return plastic.g >= 100 ? dark : Srgb{240, 236, 224};
}

class Picture : Brush, Scene {
public:
    Picture(const PxSurface& surface, const Scene& scene) : Brush(surface), Scene(scene) {}

    void draw() const {
        const Layout layout = single::common_layout(desk, look.placement);
        draw_desk();
        draw_deck(layout);
        draw_drive(layout);
        draw_monitor(layout);
        draw_base(layout);
        draw_buttons(layout);
        draw_status(layout);
    }

private:
    Srgb plastic(int delta) const { return shade(look.case_color, delta); }
    Srgb lettering(int delta) const { return ink_on(look.case_color, plastic(delta)); }
    int corner() const { return single::corner_radius(desk); }

    /// A moulded box and its shadow; `top` and `bottom` are shades of the case colour.
    void draw_case(Rect r, int radius, int top, int bottom) const {
        fill_rounded(r.moved(6, 8), radius, {52, 40, 30});
        gradient(r, plastic(top), plastic(bottom), radius);
    }

    void draw_power_lamp(Rect r) const {
        fill_rounded(r, 6, machine.powered ? Srgb{64, 255, 96} : Srgb{70, 40, 40});
    }

    void draw_desk() const {
        gradient(desk, {122, 92, 62}, {84, 60, 40}, 4);
        for (int i = 0; i < 7; ++i)
            fill({desk.x, desk.y + desk.h * i / 7, desk.w, 2}, {70, 50, 34});
        grain(desk, 500, {100, 74, 50});
    }

    void draw_deck(const Layout& layout) const {
        const Rect deck = layout.deck;
        draw_case(deck, corner() - 4, +14, -28);
        draw_text(look.deck_label, deck.x + 12, deck.y + 8, 2, lettering(-70));
    }

    void draw_drive(const Layout& layout) const {
        const Rect drive = layout.drive, slot = layout.slot;
        const bool loaded = machine.media.ok;
        draw_case(drive, corner() - 4, +20, -36);
        grain(drive, 220, plastic(-12));

        fill_rounded(slot, 4, {26, 24, 22});
        if (loaded) fill({slot.x + 4, slot.y + 2, slot.w - 8, slot.h - 4}, {58, 58, 66});
        fill({drive.right() - 30, slot.y, 12, slot.h}, plastic(-60));  // the latch

        const int y = drive.bottom() - 24;
        fill_rounded({drive.x + 14, y, 11, 11}, 5, loaded ? Srgb{255, 64, 48} : Srgb{80, 44, 40});
        draw_text(look.drive_label, drive.x + 34, y, 2, lettering(-70));
    }

    void draw_monitor(const Layout& layout) const {
        const Rect monitor = layout.monitor;
        draw_case(monitor, corner(), +26, -34);
        grain(monitor, 350, plastic(-14));
        for (int vent = 0; vent < 6; ++vent) {
            fill({monitor.x + 18 + 14 * vent, monitor.y + 8, 8, 3}, plastic(-52));
        }
        for (const int x : {monitor.x + 10, monitor.right() - 16}) {
            for (const int y : {monitor.y + 10, monitor.bottom() - 16}) draw_screw(x, y);
        }
        draw_screen(layout.screen_area);
        draw_text(look.label, monitor.x + 18, monitor.bottom() - 24, 2, lettering(-70));
        draw_power_lamp({monitor.right() - 34, monitor.bottom() - 24, 12, 12});
    }

    void draw_screw(int x, int y) const {
        fill_rounded({x, y, 7, 7}, 3, {90, 88, 84});
        fill({x + 1, y + 3, 5, 1}, {50, 48, 46});
    }

    void draw_screen(Rect r) const {
        const int radius = single::screen_radius(desk);
        fill_rounded(r.inset(-5), radius + 4, {24, 24, 30});
        if (machine.powered) {
            surface_.put_scaled(r, video::render(machine, blink),
                                {.scanlines = scanlines ? kScanlines : PxScanlines{}});
        } else {
            const int middle = r.y + r.h / 2;
            gradient(r, {18, 26, 54}, {8, 12, 32}, radius);
            draw_centred("POWER OFF", r, middle - 10, 3, {120, 150, 220});
            draw_centred("INSERT MEDIA BEFORE BOOT", r, middle + 22, 2, {90, 115, 180});
        }
        frame_rounded(r, radius, {10, 10, 16});
    }

    void draw_base(const Layout& layout) const {
        const Rect base = layout.base;
        draw_case(base, corner() - 2, +30, -30);
        grain(base, 420, plastic(-12));
        draw_text(look.label, base.x + 16, base.y + 10, 2, lettering(-72));
        draw_power_lamp(layout.led);
        draw_keys(base);
        draw_cap({base.x + base.w / 4, base.bottom() - 18, base.w / 2, 12}, 4, 2, look.key_color);
    }

    void draw_keys(Rect base) const {
        std::array<std::string_view, std::size(kCommonRows) + 2> key_rows;
        int rows = 0;
        if (look.row_above) key_rows[rows++] = look.row_above;
        for (const char* legends : kCommonRows) key_rows[rows++] = legends;
        if (look.row_below) key_rows[rows++] = look.row_below;

        const int pitch = (base.w - 28) / kKeysPerRow;
        const int row_pitch = std::max((base.h - 52) / rows, 14);
        const Srgb dark = look.key_color, light{dark.r + 50, dark.g + 44, dark.b + 32};

        for (int row = 0; row < rows; ++row) {
            const std::string_view legends = key_rows[row];
            const Srgb color = row == 0 ? light : dark;
            Rect key{base.x + 14 + row % 2 * pitch / 3, base.y + 34 + row * row_pitch, pitch - 4,
                     row_pitch - 4};
            for (std::size_t k = 0; k < kKeysPerRow; ++k, key.x += pitch) {
                draw_cap(key, 3, 3, color);
                if (k >= legends.size()) continue;
                draw_text(legends.substr(k, 1), key.x + key.w / 2 - 3, key.y + key.h / 2 - 4, 1,
                          ink_on(color, {25, 15, 0}));
            }
        }
    }

    void draw_cap(Rect r, int radius, int shadow_drop, Srgb color) const {
        fill_rounded(r.moved(0, shadow_drop), radius, shade(color, -58));
        gradient(r, shade(color, +22), shade(color, -16), radius);
    }

    void draw_buttons(const Layout& layout) const {
        draw_button(layout.btn_power, "POWER", machine.powered);
        draw_button(layout.btn_reset, "RESET", false);
        draw_button(layout.btn_insert, "INSERT", machine.media.ok);
        draw_button(layout.btn_eject, "EJECT", false);
        draw_button(layout.btn_fast, machine.fast ? "FAST*" : "FAST", machine.fast);
    }

    void draw_button(Rect r, std::string_view label, bool lit) const {
        struct Colors {
            Srgb top, bottom, ink;
        };
        constexpr Colors kLit{{88, 184, 108}, {42, 138, 62}, {240, 255, 240}};
        constexpr Colors kUnlit{{240, 232, 216}, {194, 186, 170}, {52, 48, 42}};

        const Colors colors = lit ? kLit : kUnlit;
        const int radius = single::button_radius(r), scale = r.w < 85 ? 1 : 2;
        fill_rounded(r.moved(0, 3), radius, {40, 36, 32});
        gradient(r, colors.top, colors.bottom, radius);
        draw_centred(label, r, r.y + (r.h - base::kGlyphHeight * scale) / 2, scale, colors.ink);
    }

    void draw_status(const Layout& layout) const {
        constexpr std::size_t kMostCharacters = 72;
        const Rect box{desk.x + 8, layout.btn_power.y - 25, desk.w - 16, 20};
        if (box.y <= desk.y) return;
        fill_rounded(box, 6, {36, 30, 24});
        draw_text(std::string_view(machine.status).substr(0, kMostCharacters), box.x + 8, box.y + 5,
                  1, {255, 226, 160});
    }
};

}  // namespace

void draw_picture(const PxSurface& surface, const Scene& scene) { Picture(surface, scene).draw(); }

}  // namespace gen2
