/*
 * Paints the panel from back to front, each layer covering part of those before it, so the order
 * of the calls in `draw` is what decides what shows. A `Picture` lives for one call: it works out
 * its layout from the scene's body and reads colours and labels from the look. The glass can also
 * be painted alone, over a picture that is already there, which spares the rest when only the
 * emulated screen has changed. Nothing is remembered between calls.
 */
#include "panel/picture.h"

#include <cmath>

#include "panel/painter.h"

namespace panel {
namespace {

// For text at scale 1; a caller that draws at scale 2 doubles it.
constexpr int text_width(std::string_view text) {
    return base::kGlyphAdvance * static_cast<int>(text.size());
}

/// Half the width of an ellipse's row, judged in whole percent and narrowed two pixels at a time.
int ellipse_half_width(int rx, int ry, int dy) {
    // `ry` must not be 0, and `dy` must lie within -ry to ry, or the root below is taken of a
    // negative number. With rx = 100, ry = 10 and dy = 5, this leaves 100 - 25 = 75 percent.
    const i64 percent_left = 100 - i64{dy} * dy * 100 / (ry * ry);
    // Rounding up to just under the next percent: 76 * 100 * 100 - 1, divided by 100, is 7599,
    // whose root gives a `widest` of 87.
    const i64 largest_square = ((percent_left + 1) * rx * rx - 1) / 100;
    const int widest = std::min(static_cast<int>(std::sqrt(largest_square)), rx);
    // The result differs from `rx` by an even number: 100 - 87 is odd, so 87 becomes 86.
    return widest - (rx - widest) % 2;
}

class Picture : Painter, Layout {
public:
    Picture(const PxSurface& target, const Look& look, const Scene& scene)
        : Painter{target}, Layout(scene.body), look_(look), scene_(scene) {}

    void draw(const ScreenFrame& frame) const {
        // Five layers lie behind the glass, which is most of the window, and none of them shows.
        clip_around(screen.inset(screen.radius));
        // The hole is the screen less its corner radius on every side, a plain rectangle that
        // stays clear of the rounded corners. The rim outside it is still painted by the layers
        // below.
        draw_room();
        draw_wall();
        draw_desk();
        outline_rounded(body, {22, 20, 18});
        draw_shadow();
        draw_cables();
        draw_title_strip();
        draw_housing();
        draw_bezel();
        // This puts its own clips in place of the hole and ends by removing them, so the layers
        // after it are painted unclipped. It must come after the bezel, which would otherwise
        // cover it.
        draw_glass(frame);
        draw_monitor_controls();
        draw_deck();
        draw_status();
        // A deck this low has no room for keys or a drive, and goes without both.
        if (keys.h > 35) {
            draw_keys();
            draw_drive();
        }
        draw_buttons();
        draw_grip();
    }

    void draw_glass(const ScreenFrame& frame, base::RowSpan rows = base::kEveryRow) const;

private:
    void draw_room() const;
    void draw_wall() const;
    void draw_desk() const;
    void draw_shadow() const;
    void draw_cables() const;
    void draw_title_strip() const;
    void draw_housing() const;
    void draw_bezel() const;
    void draw_monitor_controls() const;
    void draw_deck() const;
    void draw_status() const;
    void draw_keys() const;
    void draw_drive() const;
    void draw_cassette(Rect slot) const;
    void draw_sleeve(Rect slot) const;
    void draw_buttons() const;
    void draw_grip() const;

    // The wall ends and the desk begins at this same row, so the two have to share it.
    int desk_top() const { return deck.y - 14; }
    /// The point at these percentages of the body's width and height.
    Point body_at(int across, int down) const {
        return {body.x + across * body.w / 100, body.y + down * body.h / 100};
    }

    // References only: the look and the scene must outlive the `Picture`.
    const Look& look_;
    const Scene& scene_;
};

/// The window's own wall and floor, around the body.
void Picture::draw_room() const {
    // A window 800 high has its floor at 624. The test of `y` below also keeps a `floor` of 0 from
    // being divided by.
    const int height = scene_.window_height, floor = height * 78 / 100;
    for (int y = 0; y < height; y += 3) {
        fill({0, y, scene_.window_width, 3},
             y < floor
                 ? lerp_c({52, 54, 64}, {82, 82, 86}, y * 100 / floor, 100)
                 : lerp_c({104, 74, 44}, {64, 46, 28}, (y - floor) * 100 / (height - floor), 100));
    }
}

void Picture::draw_wall() const {
    const Rect wall{body.x, body.y, body.w, desk_top() - body.y};
    grad_rounded({wall, body.radius}, {70, 74, 86}, {108, 100, 88});
    // Seams at one, two and three quarters of the width.
    for (int seam = 1; seam <= 3; ++seam) {
        fill({wall.x + seam * wall.w / 4, wall.y + 4, 1, wall.h - 8}, {58, 60, 70});
    }
}

void Picture::draw_desk() const {
    const int top = desk_top(), bottom = body.bottom();
    for (int y = top; y < bottom; y += 2) {
        // Only the bottom corners are cut here, as the desk's top edge runs straight across.
        const int inset = y > bottom - body.radius ? body.row_inset(y) : 0;
        fill({body.x + inset, y, body.w - 2 * inset, std::min(bottom - y, 2)},
             lerp_c({132, 94, 58}, {72, 48, 28}, y - top, bottom - top));
    }

    constexpr int kGrainLines = 22;
    for (int g = 0; g < kGrainLines; ++g) {
        const Srgb wood = g % 2 == 0 ? Srgb{154, 112, 70} : Srgb{98, 68, 40};
        for (int x = body.x + 6; x < body.right() - 16; x += 16) {
            // The 22 lines are spread evenly, and each dash drops by 0 to 4 rows to look like
            // wood. The drop comes from `grain`, so the dashes stay put from one painting to the
            // next.
            const int y = top + 2 + (deck.h + 6) * g / kGrainLines + grain(x, g) % 5;
            if (y < bottom - 2) fill({x, y, 12, 1}, wood);
        }
    }
}

void Picture::draw_shadow() const {
    const Point centre{body.x + body.w / 2, deck.y + 10};
    // At least 7, whatever the body's height, which keeps `ry` well away from 0 for the division
    // in `ellipse_half_width`.
    const int across = body.w * 42 / 100, down = body.h > 399 ? body.h / 50 : 7;
    // The widest ring goes first, since each smaller one is painted over it. Ring 4 is 60 - 44 =
    // 16 percent of the way to black and ring 0 is 60 percent, so the shadow darkens towards the
    // middle.
    for (int ring = 4; ring >= 0; --ring) {
        const int rx = ring * across / 10 + across + 2 * ring, ry = ring * down / 6 + down + ring;
        const Srgb tone = lerp_c({116, 82, 50}, {0, 0, 0}, 60 - 11 * ring, 100);
        for (int dy = -ry; dy <= ry; dy += 2) {
            const int half = ellipse_half_width(rx, ry, dy);
            fill({centre.x - half, centre.y + dy, 2 * half, 2}, tone);
        }
    }
}

void Picture::draw_cables() const {
    const int end = body.bottom() - 8;
    // The middle point lies near the body's side and the curve only bends towards it, so the cable
    // bulges outwards without getting that far.
    cable(body_at(92, 36), {body.right() - 4, body_at(0, 62).y}, {body_at(86, 0).x, end}, gauge);
    cable(body_at(8, 38), {body.x + 4, body_at(0, 68).y}, {body_at(15, 0).x, end}, gauge);
}

/// The nameplate, the firmware tag and, where there is room, the vents between them.
void Picture::draw_title_strip() const {
    // The title is drawn at scale 2, hence twice its width; the 26 leaves 8 pixels before it and
    // 18 after.
    grad_rounded({{body.x + 8, body.y + 4, 2 * text_width(look_.title) + 26, 21}, 6}, {44, 78, 112},
                 {26, 50, 76});
    text({body.x + 16, body.y + 7}, look_.title, {238, 242, 246}, 2);

    const std::string_view firmware = scene_.demo ? "DEMO FIRMWARE" : "USER ROM";
    const int tag_width = text_width(firmware) + 16;
    // Placed from the right edge, so a longer tag grows to the left.
    const Rect tag{body.right() - 8 - tag_width, body.y + 5, tag_width, 19};
    grad_rounded({tag, 6}, {52, 54, 62}, {30, 31, 38});
    text({tag.x + 8, tag.y + 5}, firmware, {170, 220, 255});

    if (body.w <= 760) return;
    for (const int y : {body.y + 8, body.y + 14}) {
        fill({body.x + body.w / 2 - 70, y, 140, 2}, {30, 30, 36});
        fill({body.x + body.w / 2 - 70, y + 2, 140, 1}, {120, 118, 112});
    }
}

void Picture::draw_housing() const {
    const Srgb top = Srgb::from(look_.case_top), bottom = Srgb::from(look_.case_bottom);
    // The bright and dark side strips run only along the straight part, between the rounded
    // corners.
    const int radius = housing.radius, side_height = housing.h - 2 * radius;
    fill_rounded({housing.moved(5, 7), radius}, {26, 24, 22});
    grad_rounded(housing, top, bottom);
    fill({housing.x + 2, housing.y + radius, 4, side_height}, shade(top, 118));
    fill({housing.right() - 6, housing.y + radius, 4, side_height}, shade(bottom, 70));
    fill({housing.x + radius, housing.y + 2, housing.w - 2 * radius, 3}, shade(top, 124));
    // One speck to 1300 pixels, up to 800 of them, a limit reached at 1,040,000 pixels.
    plastic_noise(housing, top, std::min(housing.w * housing.h / 1300, 800));

    // The corners of this smaller rectangle are the centres of the four screws.
    const Rect screws = housing.inset(13);
    for (const int y : {screws.y, screws.bottom()}) {
        for (const int x : {screws.x, screws.right()}) screw({x, y}, gauge);
    }
    for (int y = screen.y + 8; y < screen.bottom() - 8; y += 9) {
        for (const int x : {screen.x - 5, screen.right() + 5}) {
            fill_circle({x, y}, 2, Srgb::from(look_.dots));
        }
    }
}

void Picture::draw_bezel() const {
    const RoundedRect bezel{screen.inset(-7), screen.radius + 5};
    grad_rounded(bezel, {56, 54, 52}, {20, 20, 22});
    outline_rounded(bezel, {10, 10, 12});
    fill({screen.x + screen.radius, bezel.y + 2, screen.w - 2 * screen.radius, 2}, {108, 106, 102});
}

void Picture::draw_glass(const ScreenFrame& frame, base::RowSpan rows) const {
    // The picture lies inside the glass's edge: where only some of its rows change, nothing
    // around it does.
    if (scene_.powered && !frame.empty() && rows != base::kEveryRow) {
        // This way sets no clip and leaves the edge alone, so it relies on an earlier full
        // painting. With the power off or an empty frame, `rows` is ignored and the whole glass is
        // painted.
        return draw_screen(picture, frame, rows);
    }
    const auto glow = [&] {
        grad_rounded(screen, Srgb::from(look_.glass_on), Srgb::from(look_.glass_on_low));
    };
    // `clip` keeps its bands in a fixed array, so the screen's radius must not exceed
    // `kLargestClipRadius`.
    clip(screen);
    if (!scene_.powered) {
        constexpr std::string_view kAdvice = "POWER OFF - INSERT ROM / DISK, THEN POWER";
        grad_rounded(screen, {15, 21, 21}, {5, 8, 8});
        text({screen.x + screen.w / 2 - text_width(kAdvice) / 2, screen.y + screen.h / 2}, kAdvice,
             {130, 150, 150});
    } else if (frame.empty()) {
        glow();
    } else {
        // Glass that the picture covers goes unpainted: on a large screen that is millions of
        // pixels. The gradient keeps to the rounded corners by itself.
        clip_around(picture);
        glow();
        // The clip before this shuts out the very place where the picture goes, so the rounded one
        // has to come back first.
        clip(screen);
        draw_screen(picture, frame, rows);
    }

    // The tube curves away into the dark at its edge.
    const Srgb edge = scene_.powered ? Srgb{34, 46, 38} : Srgb{16, 20, 20};
    // From black at the rim towards `edge`, each ring two pixels further in with a radius two
    // smaller: a radius of 10 is down to 4 at ring 3. It stops at 0, where the corners are square.
    for (int ring = 0; ring < kGlassRings; ++ring) {
        outline_rounded({screen.inset(2 * ring), std::max(screen.radius - 2 * ring, 0)},
                        lerp_c({0, 0, 0}, edge, ring, kGlassRings));
    }
    // The clip belongs to the shared graphics context and would cut off whatever is painted next.
    unclip();
}

/// The style label, two knobs and the power lamp, under the screen.
void Picture::draw_monitor_controls() const {
    const Srgb ink = Srgb::from(look_.ink);
    const int y = screen.bottom() + 18;
    text({screen.x, y - 7}, look_.style_label, ink, 2);

    // A body 770 wide gives 7; from 1100 up it stays at 10.
    const int radius = std::clamp(body.w / 110, 6, 10);
    for (int knob = 0; knob < 2; ++knob) {
        // The pitch is a knob's diameter and 10 more, so the gap between the two stays 10 at any
        // size.
        const int x = body.right() - 118 + knob * (2 * radius + 10);
        fill_circle({x, y}, radius, {36, 34, 32});
        fill_circle({x, y - 1}, radius - 2, {94, 90, 84});
        fill({x, y + 2 - radius, 2, radius - 3}, {224, 218, 200});
    }

    const Point lamp{body.right() - 54, y};
    fill_circle(lamp, 10, scene_.powered ? Srgb{26, 84, 42} : Srgb{72, 36, 36});
    fill_circle(lamp, 6, scene_.powered ? Srgb{70, 240, 110} : Srgb{132, 60, 60});
    fill_circle({lamp.x - 2, y - 2}, 2, {232, 255, 236});
    text({lamp.x + 14, y - 4}, "PWR", ink);
}

/// A wedge that widens towards the viewer.
void Picture::draw_deck() const {
    const Srgb high = Srgb::from(look_.deck), low = Srgb::from(look_.deck_low);
    const int height = deck.h - 4;
    for (int row = 0; row < height; row += 2) {
        const int percent = 100 * row / deck.h;
        // The margin on each side shrinks by a hundredth of the width with every quarter of the
        // way down: 6 percent at the top, then 5, 4 and 3.
        const int inset = (6 - percent / 25) * deck.w / 100;
        fill({deck.x + inset, deck.y + row, deck.w - 2 * inset, std::min(height - row, 2)},
             lerp_c(high, low, percent, 100));
    }
    fill({deck.x + 6 * deck.w / 100, deck.y, 88 * deck.w / 100, 3}, shade(high, 122));
    plastic_noise({deck.x + deck.w / 25, deck.y, 92 * deck.w / 100, deck.h}, high,
                  std::min(deck.h * deck.w / 1600, 350));
}

void Picture::draw_status() const {
    const RoundedRect display{{deck.x + 16, deck.y + 6, deck.w - 32, 19}, 5};
    grad_rounded(display, {18, 30, 22}, {8, 16, 11});
    outline_rounded(display, {70, 90, 76});
    const std::string_view status = scene_.status_line;
    // Cut to the whole characters that fit across the screen's width.
    text({screen.x, display.y + 5}, status.substr(0, screen.w / base::kGlyphAdvance),
         {140, 255, 170});
}

void Picture::draw_keys() const {
    constexpr int kGap = 5;
    // A fourth row needs more than 118 pixels. At 119 there are three gaps of 5, and each key is
    // (119 - 15) / 4 = 26 high.
    const int rows = keys.h > 118 ? 4 : 3, height = (keys.h - kGap * (rows - 1)) / rows;
    for (int row = 0; row < rows; ++row) {
        const std::string_view legends = look_.rows[row];
        // The pitch divides by the number of legends, so a row that is drawn needs at least one.
        const int pitch = keys.w / static_cast<int>(legends.size()), width = pitch - kGap;
        if (width <= 11) continue;

        // Each row starts a fifth of a key further right, and loses what no longer fits.
        Rect cap{keys.x + row * width / 5, keys.y + row * (height + kGap), width, height};
        for (const char& legend : legends) {
            // Ten legends in 500 pixels give a pitch of 50 and a width of 45. The second row
            // starts 9 further right, its tenth cap would end at 504, and so it is left out.
            if (cap.right() > keys.right()) break;
            // Keys that are not raised borrow the pressed look, which is flatter and has no broad
            // gleam.
            keycap(cap, Srgb::from(look_.keys), !look_.raised_keys);
            // Smaller caps stay blank, as a letter would crowd them.
            if (width > 17 && height > 15) {
                text({cap.x + width / 2 - 3, cap.y + height / 2 - 4}, {&legend, 1},
                     Srgb::from(look_.legend));
            }
            cap.x += pitch;
        }
    }
}

void Picture::draw_drive() const {
    const Srgb high = Srgb::from(look_.deck), low = Srgb::from(look_.deck_low);
    grad_rounded({drive, 8}, shade(high, 96), shade(low, 82));
    outline_rounded({drive, 8}, shade(low, 60));
    for (const int y : {drive.y + 7, drive.y + 13}) {
        fill({drive.x + 10, y, drive.w / 3, 2}, shade(low, 55));
        fill({drive.x + 10, y + 2, drive.w / 3, 1}, shade(high, 116));
    }
    text({drive.x + 10, drive.bottom() - 16}, look_.drive_label, Srgb::from(look_.ink));

    const Point lamp{drive.right() - 16, drive.y + 13};
    fill_circle(lamp, 8, scene_.disk_loaded ? Srgb{28, 92, 44} : Srgb{64, 36, 36});
    fill_circle(lamp, 4, scene_.disk_loaded ? Srgb{80, 255, 120} : Srgb{124, 62, 62});

    // A third of the drive's height, but never under 18, so that a disk and its label have room.
    const Rect slot{drive.x + 10, drive.y + drive.h / 4, drive.w - 20, std::max(drive.h / 3, 18)};
    grad_rounded({slot, 5}, {8, 8, 10}, {30, 30, 34});
    if (!scene_.disk_loaded) return;
    look_.disk_style == DiskStyle::cassette ? draw_cassette(slot) : draw_sleeve(slot);
}

constexpr RoundedRect disk_in(Rect slot) {
    // In a slot 18 high the disk is 12 high, with 3 pixels of slot showing above and below.
    return {{slot.x + 6, slot.y + 3, slot.w - 12, slot.h - 6}, 4};
}

void Picture::draw_cassette(Rect slot) const {
    grad_rounded(disk_in(slot), {88, 86, 96}, {52, 50, 58});
    fill({slot.x + 12, slot.y + 6, slot.w - 24, std::max(slot.h / 4, 7)}, {232, 226, 206});
    for (const int thirds : {1, 2}) {
        // Measured from the drive, not the slot; as the slot lies 10 in from both sides, the hubs
        // are still even about its middle.
        const Point hub{drive.x + thirds * drive.w / 3, slot.y + 3 + slot.h / 2};
        fill_circle(hub, std::max(slot.h / 4, 5), {220, 216, 204});
        fill_circle(hub, 2, {40, 38, 36});
    }
}

void Picture::draw_sleeve(Rect slot) const {
    grad_rounded(disk_in(slot), {240, 234, 216}, {198, 190, 166});
    fill({slot.x + 12, slot.y + 6, (slot.w - 24) / 2, 8}, {66, 106, 158});
    // Placed from the right, ending 16 pixels before the slot does, while the label keeps to the
    // left half.
    fill({slot.right() - 42, slot.y + 6, 26, slot.h - 12}, {150, 148, 142});
}

void Picture::draw_buttons() const {
    // Labels go by button number, the same one that `button` and the tests for a lit cap use, so a
    // new order has to be made in all of them.
    const char* const labels[kButtonCount] = {
        "POWER", "RESET", "DISK", "ROM", scene_.fast ? "FAST" : "NATIVE", look_.sixth_label};
    for (int i = 0; i < kButtonCount; ++i) {
        // Only power and speed light up; the other buttons keep the look's colours.
        const bool lit =
            (i == power_button && scene_.powered) || (i == speed_button && scene_.fast);
        const Rect cap = button(i);
        keycap(cap, lit ? Srgb{52, 150, 84} : Srgb::from(look_.button), false);
        text({cap.x + (cap.w - text_width(labels[i])) / 2, cap.y + 11}, labels[i],
             lit ? Srgb{240, 255, 244} : Srgb::from(look_.button_ink));
    }
}

void Picture::draw_grip() const {
    const int right = body.right(), bottom = body.bottom();
    // Three parallel strokes across the corner, each longer than the one before.
    for (const int d : {6, 12, 18}) {
        line({right - d, bottom - 4}, {right - 4, bottom - d}, {196, 190, 172});
    }
}

}  // namespace

void draw_picture(const PxSurface& surface, const Look& look, const Scene& scene,
                  const ScreenFrame& screen) {
    Picture(surface, look, scene).draw(screen);
}

void draw_glass(const PxSurface& surface, const Look& look, const Scene& scene,
                const ScreenFrame& screen, base::RowSpan rows) {
    Picture(surface, look, scene).draw_glass(screen, rows);
}

}  // namespace panel
