/*
 * Paints the desk scene and shows the machine's picture in it. The layout gives each device a
 * rectangle, and the drawing functions derive positions and most sizes from those rectangles, so
 * the scene follows the size of the desk. Painting runs from back to front and later pieces cover
 * the edges of earlier ones, which makes the order of calls in draw_desk matter. The rendered
 * frame is cropped on its way to the screen.
 */
#include "single/c64/desk/desk.h"

#include "single/c64/video.h"

namespace {

using kit::Kit;
using kit::Screws;
using kit::shadec;
using single::Layout;
using single::Percent;

constexpr Srgb kCase{203, 184, 152}, kTrim{164, 144, 112};

constexpr kit::KeyColors kKeys{.body = {96, 70, 52},
                               .side = {58, 40, 28},
                               .legend = {238, 226, 206},
                               .special = {150, 128, 100}};

constexpr kit::Tube kTube{.backing = {24, 22, 34}, .notice = {150, 140, 255}};
/// The tube overscans: half of the border is lost behind the bezel.
constexpr Rect kVisible{16, 18, 352, 236};

// The ends at the monitor and the computer lie inside their outlines, so the devices painted
// afterwards hide them.
void draw_cables(const Kit& kit, const Layout& layout) {
    const Rect monitor = layout.monitor, base = layout.base;
    const Rect drive = layout.drive, deck = layout.deck;
    kit.cable({{monitor.x + monitor.w / 3, monitor.bottom() - 6},
               {base.x + base.w / 3, base.y + 26},
               {base.x + base.w / 2, base.y + 10}},
              {44, 40, 38}, kit.cable_width());
    kit.cable({{drive.right(), drive.y + drive.h / 2},
               {base.x + 30, base.bottom() - 18},
               {base.x + 90, base.bottom() - 8}},
              {58, 50, 44}, kit.cable_width());
    kit.cable({{deck.right(), deck.y + deck.h / 2},
               {drive.right() + 24, deck.bottom() + 30},
               {base.x + 16, base.y + 40}},
              {70, 60, 50}, kit.cable_width() - 1);
}

void draw_reel(const Kit& kit, int x, int y, int radius) {
    kit.ellipse_fill(kit::circle(x, y, radius), {232, 226, 212});
    kit.ellipse_fill(kit::circle(x, y, radius / 2), {90, 78, 64});
    for (const int tilt : {-radius / 2, 0, radius / 2}) {
        // The three spokes cross at the centre. Radius 10 gives tilts of -5, 0 and 5 over a span
        // of 14 pixels; the radius must stay above 3 for the span to be positive.
        kit.thick_line(x - radius + 3, y + tilt, x + radius - 3, y - tilt, 2, {120, 106, 88});
    }
}

void draw_cassette_deck(const Kit& kit, Rect deck) {
    constexpr int kPianoKeys = 5;
    kit.soft_shadow({deck.x + 4, deck.bottom() - 6, deck.w - 8, 14});
    kit.plastic(deck, 8, kCase, Screws::four, 5150);

    const Rect window = Percent{14, 16, 52, 52}.of(deck);
    kit.inset_panel(window, 5, {52, 44, 38});
    for (const int percent : {28, 72}) {
        draw_reel(kit, window.x + window.w * percent / 100, window.y + window.h / 2,
                  std::max(window.h / 3, 6));
    }

    const int row = deck.w - 20;
    for (int i = 0; i < kPianoKeys; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up along the row. A deck
        // 220 wide has a row of 200, so the keys start 10, 50, 90, 130 and 170 in, each 36 wide
        // with a gap of 4.
        const Rect key{deck.x + 10 + i * row / kPianoKeys, deck.bottom() - std::max(deck.h / 5, 12),
                       row / kPianoKeys - 4, std::max(deck.h / 6, 9)};
        kit.plastic(key, 3, kTrim, Screws::none, 600 + i);
    }
    kit.plate({deck.x + 68 * deck.w / 100, deck.y + 8, 28 * deck.w / 100, 16}, "CASSETTE",
              shadec(kCase, 94), {58, 50, 40});
}

void draw_stand(const Kit& kit, Rect monitor) {
    // Leaving 38 percent on either side of 24 centres the stand. It starts 4 pixels inside the
    // monitor, which is already painted, and so leaves no gap.
    kit.plastic({monitor.x + 38 * monitor.w / 100, monitor.bottom() - 4, 24 * monitor.w / 100, 14},
                4, kTrim, Screws::none, 808);
}

void draw_computer(const Kit& kit, const Layout& layout) {
    // The body starts at 28 percent of the height and the top ends at 30, so that they overlap:
    // for a height of 200, from 56 to 60.
    const Rect base = layout.base, body = Percent{0, 28, 100, 72}.of(base);
    const int taper = base.w / 25;
    const Rect top{base.x + taper, base.y, base.w - 2 * taper, 30 * base.h / 100};

    kit.soft_shadow({base.x + 6, base.bottom() - 10, base.w - 12, 20});
    kit.poly_fill({{top.x, top.y},
                   {top.right(), top.y},
                   {base.right(), top.bottom()},
                   {base.x, top.bottom()}},
                  shadec(kCase, 112));
    kit.plastic(body, 10, kCase, Screws::four, 2024);
    // Comes after the body so that it covers the seam between the two.
    kit.grad_v(top, shadec(kCase, 122), shadec(kCase, 104), 8);
    kit.vents({base.x + 8 * base.w / 100, base.y + 7, 30 * base.w / 100, base.h / 18}, 16,
              shadec(kCase, 68));
    kit.plate({base.x + 44 * base.w / 100, base.y + 6, std::min(base.w / 3, 190), 18},
              "HOME COMPUTER", shadec(kCase, 96), {62, 52, 40});
    kit.led_glow(layout.led.x + 6, layout.led.y + 6, 6, kit::kRedLamp, kit.powered);
    // The keys run from 16 to 86 percent of the height, across both top and body, so both must be
    // painted first.
    kit.keyboard(Percent{5, 16, 90, 70}.of(base), kit::kKeyRows, kKeys, true);
    for (const int percent : {8, 20, 32}) {
        kit.inset_panel({base.x + percent * base.w / 100, body.bottom() - 20, 8 * base.w / 100, 12},
                        3, {46, 42, 38});
    }
}

}  // namespace

XPieceC64::XPieceC64(PxWindow& window) : HomeComputer(window, kTube) {}

Layout XPieceC64::layout(Rect desk) const {
    // The deck ends at 41 percent of the height and the drive begins at 40, so the deck seems to
    // stand on the drive, which is painted over its lower edge.
    return single::common_layout(desk, {.monitor = {33, 2, 60, 53},
                                        .drive = {2, 40, 30, 29},
                                        .deck = {4, 29, 26, 12},
                                        .base = {26, 56, 71, 32}});
}

void XPieceC64::draw_desk(const Kit& kit, const Layout& layout) {
    kit.desk_bg(66);
    draw_cables(kit, layout);
    draw_cassette_deck(kit, layout.deck);
    kit.drive_unit(layout.drive, kCase, "FLOPPY DRIVE", layout.slot, machine.media.ok, true);
    draw_monitor(kit, layout, kCase, "COLOR MONITOR");
    draw_stand(kit, layout.monitor);
    draw_computer(kit, layout);
}

ScreenFrame XPieceC64::render() const { return c64disp::render(machine, blink()); }

void XPieceC64::show(const Kit& kit, Rect screen, const ScreenFrame& frame,
                     const PxScanlines& lines, base::RowSpan rows) const {
    // The crop keeps 16 pixels on each side of the 320 by 200 picture and 18 lines above and below
    // it, which makes 352 by 236.
    kit.surface.put_scaled_rows(screen, frame, rows, {.crop = kVisible, .scanlines = lines});
}
