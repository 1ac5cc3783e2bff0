/*
 * Paints the desk from back to front and supplies the picture for the glass. layout() turns the
 * desk rectangle into one rectangle per part, and the drawing helpers take their places from
 * those. draw_desk() relies on its order, since later parts cover the joins and cable ends of
 * earlier ones. machine.laser128 changes the key colours, the name plate and the phosphor, but not
 * the geometry.
 */
#include "single/apple2e/desk/desk.h"

#include "single/apple2e/video.h"

namespace {

using kit::Kit;
using kit::Screws;
using kit::shadec;
using single::Layout;
using single::Percent;

constexpr Srgb kCase{220, 208, 182}, kBeige{182, 168, 140};
constexpr Srgb kGreenPhosphor{90, 255, 120}, kWhitePhosphor{240, 255, 240};
constexpr kit::Tube kTube{.backing = {16, 20, 16}, .notice = kGreenPhosphor};

constexpr kit::KeyColors kKeys{.body = {206, 192, 162},
                               .side = {150, 136, 108},
                               .legend = {52, 46, 36},
                               .special = {172, 156, 124}};
// Only the key bodies and legends differ on the clone; sides and special keys follow kKeys, so a
// change there shows on both models.
constexpr kit::KeyColors kCloneKeys{
    .body = {96, 92, 88}, .side = kKeys.side, .legend = {235, 230, 220}, .special = kKeys.special};

// Must run before the monitor, drives and case are painted: the cable ends lie inside those
// rectangles, such as 6 pixels above the monitor's lower edge, and are hidden by them.
void draw_cables(const Kit& kit, const Layout& layout) {
    const Rect monitor = layout.monitor, base = layout.base, drive = layout.drive;
    kit.cable(
        {{monitor.x + monitor.w / 2, monitor.bottom() - 6}, {base.x + base.w / 2, base.y + 18}},
        {48, 44, 40}, kit.cable_width());
    kit.cable({{drive.x + 8, drive.bottom() - 10},
               {base.right() - 60, base.y + 30},
               {base.right() - 120, base.y + 14}},
              {62, 54, 46}, kit.cable_width());
}

void draw_drives(const Kit& kit, const Layout& layout, bool has_media) {
    // layout.drive spans the whole stack, so it gives the upper drive only its top; the height
    // comes from the lower one to make the two match.
    const Rect lower = layout.deck, upper{lower.x, layout.drive.y, lower.w, lower.h};
    const Rect lower_slot = Percent{10, 34, 62, 9}.of(lower).at_least(0, 9);
    kit.drive_unit(lower, kCase, "DISK DRIVE 2", lower_slot, false, true);
    kit.drive_unit(upper, kCase, "DISK DRIVE 1", layout.slot, has_media, true);
}

void draw_stand(const Kit& kit, Rect monitor) {
    const Rect neck{monitor.x + monitor.w * 36 / 100, monitor.bottom() - 4, monitor.w * 28 / 100,
                    16};
    kit.plastic(neck, 4, kBeige, Screws::none, 909);
    kit.ellipse_fill({neck.x - 14, monitor.bottom() + 6, neck.w + 28, 12}, shadec(kBeige, 84));
}

void draw_case(const Kit& kit, Rect base) {
    const int taper = base.w * 3 / 100;
    const Rect lid{base.x + taper, base.y, base.w - 2 * taper, base.h * 34 / 100};
    const int seam = base.y + base.h * 12 / 100;

    kit.soft_shadow({base.x + 6, base.bottom() - 10, base.w - 12, 20});
    kit.poly_fill({{lid.x, lid.y},
                   {lid.right(), lid.y},
                   {base.right(), lid.bottom()},
                   {base.x, lid.bottom()}},
                  shadec(kBeige, 112));
    // The front starts at 32% of the height and the lid ends at 34%, so rounding cannot open a gap
    // between them. The lid is painted afterwards to keep its own edge whole.
    kit.plastic(Percent{0, 32, 100, 68}.of(base), 10, kCase, Screws::four, 1717);
    kit.grad_v(lid, shadec(kBeige, 122), shadec(kBeige, 104), 8);
    kit.thick_line(lid.x + 8, seam, lid.right() - 8, seam, 2, shadec(kBeige, 72));
    kit.vents({base.x + base.w * 62 / 100, base.y + 7, base.w * 30 / 100, base.h / 20}, 18,
              shadec(kBeige, 68));
}

void draw_speaker(const Kit& kit, Rect base) {
    for (int row = 0; row < 4; ++row) {
        for (int hole = 0; hole < 10; ++hole) {
            kit.ellipse_fill({base.x + 18 + 9 * hole, base.y + 10 + 8 * row, 4, 4},
                             {127, 120, 105});
        }
    }
}

void draw_computer(const Kit& kit, const Layout& layout, bool clone) {
    const Rect base = layout.base;
    draw_case(kit, base);
    draw_speaker(kit, base);
    kit.plate({base.x + base.w * 34 / 100, base.y + 6, std::min(base.w / 3, 190), 18},
              clone ? "128K CLONE - 80COL/DHGR" : "8-BIT COMPUTER", kBeige, {66, 58, 44});
    // The lamp's rectangle is 12 pixels square, so adding 6 gives its centre. It lies among the
    // speaker holes and has to be drawn after them.
    kit.led_glow(layout.led.x + 6, layout.led.y + 6, 6, kit::kRedLamp, kit.powered);
    kit.keyboard(Percent{6, 20, 88, 64}.of(base), kit::kKeyRows, clone ? kCloneKeys : kKeys, false);
}

}  // namespace

XPieceAppleIIe::XPieceAppleIIe(PxWindow& window) : HomeComputer(window, kTube) {}

Layout XPieceAppleIIe::layout(Rect desk) const {
    Layout layout = single::common_layout(desk, {.monitor = {22, 2, 52, 47},
                                                 .drive = {76, 16, 22, 44},
                                                 .deck = {},  // the lower half of the stack
                                                 .base = {5, 51, 69, 36}});
    const Rect drive = layout.drive;
    // With a stack 200 high, the upper drive covers 0 to 96 and the deck 104 to 200, leaving 8
    // pixels between them.
    layout.deck = {drive.x, drive.y + drive.h / 2 + 4, drive.w, drive.h / 2 - 4};
    // A share of the whole stack, not of the upper drive: 4% of 200 is 8, which the minimum raises
    // to 9.
    layout.slot = Percent{10, 20, 62, 4}.of(drive).at_least(0, 9);
    layout.led = {layout.base.x + 22, layout.base.y + 14, 12, 12};
    return layout;
}

void XPieceAppleIIe::draw_desk(const Kit& kit, const Layout& layout) {
    kit.desk_bg(64);
    draw_cables(kit, layout);
    draw_drives(kit, layout, machine.media.ok);
    draw_monitor(kit, layout, kCase, "MONITOR");
    // The neck begins 4 pixels above the monitor's lower edge, so it goes over the monitor; the
    // case then covers any of the foot that reaches it.
    draw_stand(kit, layout.monitor);
    draw_computer(kit, layout, machine.laser128);
}

ScreenFrame XPieceAppleIIe::render() const {
    return a2disp::render(machine, blink(), dhgr_colour,
                          machine.laser128 ? kWhitePhosphor : kGreenPhosphor);
}

void XPieceAppleIIe::show(const Kit& kit, Rect screen, const ScreenFrame& frame,
                          const PxScanlines& lines, base::RowSpan rows) const {
    // The frame has no border to take the edge of the glass.
    kit.surface.put_scaled_rows(kit.clear_glass(screen), frame, rows, {.scanlines = lines});
}
