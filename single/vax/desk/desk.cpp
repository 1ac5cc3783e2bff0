/*
 * Places and paints the desk from shapes that the kit draws. layout() turns the desk's rectangle
 * into one for each part, and draw_desk() paints those parts from back to front, so the order of
 * its calls decides what covers what. draw_screen() fills the terminal's glass separately, in the
 * colour of the chosen phosphor. Positions are mostly percentages of a parent rectangle, with
 * lower limits in pixels where a part would become too small.
 */
#include "single/vax/desk/desk.h"

namespace vax {
namespace {

using kit::circle;
using kit::Kit;
using kit::Screws;
using kit::shadec;
using single::Layout;
using single::Percent;

constexpr Srgb kCase{198, 198, 192};
constexpr Srgb kAmberLamp{235, 170, 60};
constexpr Srgb kDarkTube{14, 12, 10};

constexpr single::Placement kPlacement{
    .monitor = {35, 4, 60, 53},
    .drive = {2, 3, 29, 85},  // the cabinet
    .deck = {},               // the tape unit, placed within the cabinet
    .base = {34, 61, 62, 25},
};

constexpr kit::KeyColors kKeys{
    .body = {188, 188, 182},
    .side = {128, 128, 122},
    .legend = {44, 44, 42},
    .special = {158, 158, 150},
};

/// In the order of `Phosphor`.
constexpr struct {
    std::string_view name;
    Srgb glow;
} kPhosphors[] = {
    {"amber", {255, 190, 90}}, {"green", {120, 255, 150}}, {"white", {240, 240, 235}}};

void case_plate(const Kit& kit, Rect r, std::string_view text) {
    kit.plate(r, text, shadec(kCase, 94), {52, 52, 50});
}

void draw_cables(const Kit& kit, const Layout& layout) {
    const Rect cabinet = layout.drive, monitor = layout.monitor, keyboard = layout.base;
    // Runs from the cabinet's right edge, 62 percent of the way down, to the lower left of the
    // keyboard. Its far end lies within the keyboard's box and is covered when that is painted.
    kit.cable({{cabinet.right(), cabinet.y + cabinet.h * 62 / 100},
               {keyboard.x + 40, keyboard.bottom() - 12},
               {keyboard.x + 110, keyboard.bottom() - 4}},
              {42, 42, 44}, kit.cable_width());
    kit.cable(
        {{monitor.x + 30, monitor.bottom() - 8}, {keyboard.x + keyboard.w / 3, keyboard.y + 12}},
        {54, 54, 56}, kit.cable_width());
}

void draw_cabinet(const Kit& kit, Rect box, Rect led) {
    kit.soft_shadow({box.x + 4, box.bottom() - 12, box.w - 8, 20});
    kit.plastic(box, 8, kCase, Screws::four, 60606);
    case_plate(kit, {box.x + 12, box.y + 8, box.w - 24, 18}, "MINICOMPUTER");
    kit.led_glow(led.x + 6, led.y + 22, 6, kit::kGreenLamp, kit.powered);
}

void draw_reel(const Kit& kit, int x, int y, int radius) {
    kit.ellipse_fill(circle(x, y, radius), {226, 224, 216});
    // Painted from the outside in: rim, wound tape, hub. A radius of 30 gives discs of 30, 26 and
    // 10.
    kit.ellipse_fill(circle(x, y, radius - 4), {96, 82, 70});
    kit.ellipse_fill(circle(x, y, radius / 3), {210, 208, 200});
    // Three spokes through the centre, ending 5 pixels inside the rim. With radius 30 they start
    // 15 above, level with and 15 below the centre, and end mirrored on the other side.
    for (const int tilt : {-radius / 2, 0, radius / 2}) {
        kit.thick_line(x - radius + 5, y + tilt, x + radius - 5, y - tilt, 3, {140, 138, 130});
    }
}

void draw_tape_unit(const Kit& kit, Rect unit) {
    const int left = unit.x + unit.w * 28 / 100, right = unit.x + unit.w * 72 / 100;
    // The centres are 44 percent of the width apart and two radii take at most 40, so the reels
    // stay clear of each other unless the minimum of 10 applies. A unit of 300 by 120 gives
    // min(40, 60) = 40.
    const int radius = std::max(std::min(unit.h / 3, unit.w / 5), 10);
    const int tape = unit.y + unit.h * 78 / 100;
    kit.inset_panel(unit, 6, {40, 42, 46});
    for (const int x : {left, right}) draw_reel(kit, x, unit.y + unit.h * 42 / 100, radius);
    // Drawn after the reels, so that the tape passes in front of them.
    kit.thick_line(left, tape, right, tape, 5, {70, 58, 48});
    kit.plate({unit.x + 8, unit.bottom() - 24, std::min(unit.w - 16, 170), 16}, "TAPE UNIT",
              {70, 72, 76}, {232, 232, 228});
}

void draw_disk_cabinet(const Kit& kit, Rect box, Rect slot, bool has_media) {
    // Falls between the tape unit, which layout() ends at 38 percent of the cabinet, and the slot,
    // which begins at 52. Change them together.
    const int seam = box.y + box.h * 44 / 100;
    kit.thick_line(box.x + 8, seam, box.right() - 8, seam, 2, shadec(kCase, 66));
    case_plate(kit, {box.x + 12, seam + 8, std::min(box.w - 24, 180), 16}, "DISK CABINET");

    kit.inset_panel(slot, 4, {26, 26, 28});
    kit.fill({slot.x + 4, slot.y + slot.h / 2 - 2, slot.w - 8, 4}, {8, 8, 8});
    if (has_media) {
        kit.plate({slot.x + slot.w / 5, slot.y + 3, slot.w * 3 / 5, std::max(slot.h - 6, 10)},
                  "MEDIA IN", {214, 212, 202}, {64, 64, 60});
    }
    // A fixed pattern that shows power, not activity: lamps 0, 2 and 4 are lit when the power is
    // on, and 0 and 3 are amber. They stand an eighth of the cabinet apart, but at least 16
    // pixels.
    for (int lamp = 0; lamp < 6; ++lamp) {
        kit.led_glow(box.x + 22 + lamp * std::max(box.w / 8, 16), slot.bottom() + 22, 4,
                     lamp % 3 == 0 ? kAmberLamp : kit::kGreenLamp, kit.powered && lamp % 2 == 0);
    }
}

void draw_plinth(const Kit& kit, Rect box) {
    kit.vents({box.x + 16, box.y + box.h * 74 / 100, box.w - 32, box.h * 14 / 100}, 9,
              shadec(kCase, 62), kit::Slats::level);
    for (const int x : {box.x + 18, box.right() - 34}) {
        const Rect caster{x, box.bottom() - 22, 18, 18};
        kit.ellipse_fill(caster, {36, 36, 38});
        kit.ellipse_fill(caster.inset(5), {120, 120, 122});
    }
}

void draw_neck(const Kit& kit, Rect monitor) {
    // Starts 4 pixels above the monitor's lower edge so that no gap shows. The margins of 38
    // percent on either side centre it.
    kit.plastic({monitor.x + monitor.w * 38 / 100, monitor.bottom() - 4, monitor.w * 24 / 100, 14},
                4, {150, 150, 144}, Screws::none, 111);
}

void draw_keyboard(const Kit& kit, Rect box) {
    kit.soft_shadow({box.x + 6, box.bottom() - 8, box.w - 12, 18});
    kit.plastic(box, 9, kCase, Screws::four, 2222);
    // The keys end at 84 percent of the height, leaving the strip below for the name plate.
    kit.keyboard(Percent{4, 12, 92, 72}.of(box), kit::kKeyRows, kKeys, true);
    case_plate(kit, {box.x + 12, box.bottom() - 22, std::min(box.w / 3, 180), 16}, "KEYBOARD");
}

}  // namespace

bool parse_phosphor(std::string_view name, Phosphor& phosphor) {
    for (std::size_t i = 0; i < std::size(kPhosphors); ++i) {
        if (name != kPhosphors[i].name) continue;
        // The table index becomes the enum value, so the two must keep the same order: "green" is
        // entry 1 and Phosphor::green is 1.
        phosphor = static_cast<Phosphor>(i);
        return true;
    }
    return false;
}

Layout XPieceVax::layout(Rect desk) const {
    Layout layout = single::common_layout(desk, kPlacement);
    // Tape unit and slot are percentages of the cabinet, not of the desk, so they follow it when
    // it moves or changes size.
    layout.deck = Percent{8, 8, 84, 30}.of(layout.drive);
    layout.slot = Percent{10, 52, 68, 3}.of(layout.drive);
    // Three percent of a cabinet 300 high is 9, which is raised to 10; at 400 high the slot keeps
    // its 12.
    layout.slot.h = std::max(layout.slot.h, 10);
    layout.led = {layout.drive.x + 20, layout.drive.y + 16, 12, 12};
    return layout;
}

void XPieceVax::draw_desk(const Kit& kit, const Layout& layout) {
    // Remembers the count this picture stands for. changed() then stays false until the processor
    // executes another instruction.
    drawn_instructions_ = machine.cpu.instructions;
    kit.desk_bg(78);
    draw_cables(kit, layout);
    // The cabinet is the ground for the next three calls, which paint on top of it, so it must
    // come before them.
    draw_cabinet(kit, layout.drive, layout.led);
    draw_tape_unit(kit, layout.deck);
    draw_disk_cabinet(kit, layout.drive, layout.slot, machine.media.ok);
    draw_plinth(kit, layout.drive);
    draw_monitor(kit, layout, kCase, "CONSOLE TERMINAL");
    draw_neck(kit, layout.monitor);
    draw_keyboard(kit, layout.base);
}

void XPieceVax::draw_screen(const Kit& kit, Rect area) {
    const Srgb glow = kPhosphors[static_cast<int>(phosphor)].glow;
    if (!machine.powered) {
        kit.fill_rounded(area, single::screen_radius(kit.desk), {12, 12, 16});
        kit.dot_text(area.x + area.w / 2 - 30, area.y + area.h / 2, "POWER OFF", 1, glow);
        return;
    }
    const ScreenFrame tube = base::paint_dots(vtdisplay::render(display_mode, machine.terminal),
                                              glow.packed(), kDarkTube.packed());
    // The picture goes into the clear part of the glass, so the whole area is darkened first to
    // cover the edge around it.
    kit.fill(area, kDarkTube);
    kit.surface.put_scaled(kit.clear_glass(area), tube, {.pick = PxScaling::last});
}

}  // namespace vax
