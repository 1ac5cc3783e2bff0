/*
 * Paints the desk scene of a fake machine onto a test canvas, reads the canvas back as a
 * ScreenFrame and checks single pixels or counts of one colour. Tests change the machine, the look
 * or the widget between draws and expect the next draw or refresh to show it. The later tests
 * compare a partial refresh with a whole repaint and try windows of extreme sizes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "panel/painter.h"
#include "tests/panel/fake_machine.h"
#include "tests/support/pictures.h"
#include "tests/support/window/window.h"

namespace panel {
namespace {

constexpr u32 kLeftHalf = 0x123456, kRightHalf = 0x654321;

class Picture : public testing::Test {
protected:
    Picture() {
        machine.picture = ScreenFrame(2, 1, kLeftHalf);
        machine.picture.at(1, 0) = kRightHalf;
    }

    ScreenFrame draw() {
        widget.draw();
        return test::capture(canvas.surface);
    }

    void switch_everything_on() {
        std::string err;
        machine.insert_demo_disk(err);
        machine.powered = machine.fast = true;
    }

    test::FakeMachine machine;
    Look look = test::kLook;
    test::Canvas canvas{1100, 800};
    // Built from the three members above, which are initialised in the order of their declaration,
    // so it has to come after them.
    DeskPiece widget{wire(machine), look, canvas.surface, 1100, 800};
};

TEST_F(Picture, EveryElementIsInItsPlace) {
    constexpr struct {
        const char* element;
        int x, y;
        // An element given one colour must look the same on and off, as on defaults to off.
        u32 off, on = off;
    } kProbes[] = {
        {"the room's wall", 0, 0, 0x343640},
        {"the room's floor", 0, 624, 0x684A2C},
        {"the body's outline", 500, 30, 0x161412},
        {"a seam", 290, 40, 0x3A3C46},
        {"the desk", 31, 564, 0x845E3A},
        {"the shadow", 20, 588, 0x553C25},
        {"the nameplate", 60, 34, 0x2C4E70},
        {"the firmware tag", 1000, 35, 0x34363E},
        {"a vent", 550, 38, 0x1E1E24},
        {"the housing", 500, 62, 0xC80000},
        {"a screw", 1049, 559, 0x42403C},
        {"a dot", 1053, 170, 0x00FFFF},
        {"the bezel", 500, 67, 0x6C6A66},
        {"the glass", 500, 73, 0x0F1515, 0x10186E},
        {"the picture", 500, 100, 0x0F1515, kLeftHalf},
        {"the glass's edge", 500, 78, 0x0C0F0F, 0x19221C},
        {"the style label", 56, 551, 0xFF00FF},
        {"a knob", 952, 552, 0xE0DAC8},
        {"the power lamp", 1018, 560, 0x843C3C, 0x46F06E},
        {"the deck's strip", 1000, 578, 0x00F400},
        {"the status panel", 500, 584, 0x465A4C},
        {"a pressed key", 70, 611, 0x0000FF},
        {"the drive lamp", 1036, 622, 0x7C3E3E, 0x50FF78},
        {"the slot or the disk's label", 800, 645, 0x0D0D10, 0xE8E2CE},
        {"POWER", 100, 729, 0x414450, 0x41BD69},
        {"RESET", 250, 729, 0x414450},
        {"the speed button", 800, 729, 0x414450, 0x41BD69},
        {"the grip", 1064, 766, 0xC4BEAC},
    };
    const ScreenFrame off = draw();
    switch_everything_on();
    const ScreenFrame on = draw();
    for (const auto& probe : kProbes) {
        EXPECT_EQ(off.at(probe.x, probe.y), probe.off) << probe.element;
        EXPECT_EQ(on.at(probe.x, probe.y), probe.on) << probe.element;
    }
    EXPECT_GT(test::count_pixels(off, look.legend), 300);
    EXPECT_GT(test::count_pixels(off, 0x829696), 300) << "the power-off text";
    EXPECT_EQ(test::count_pixels(on, 0x829696), 0);
}

// In the picture the cables run behind the housing and the deck.
TEST_F(Picture, ACableBendsTowardsItsPull) {
    // The curve starts at the first point, ends at the third and is drawn towards the second: its
    // middle is at x = 100/4 + 500/2 + 100/4 = 300 and y = 100/4 + 300/2 + 500/4 = 300. Two pixels
    // above that it is lighter.
    Painter{canvas.surface}.cable({100, 100}, {500, 300}, {100, 500}, 4);
    const ScreenFrame shown = test::capture(canvas.surface);
    EXPECT_EQ(shown.at(300, 298), 0x625E58u);
    EXPECT_EQ(shown.at(300, 300), 0x201E1Cu);
    EXPECT_EQ(shown.at(100, 500), 0x201E1Cu);
}

TEST_F(Picture, ARoundedOutlineStaysInsideItsRectangle) {
    constexpr RoundedRect kShape{{100, 100, 40, 30}, 8};
    Painter{canvas.surface}.outline_rounded(kShape, Srgb::from(kLeftHalf));
    ScreenFrame shown = test::capture(canvas.surface);
    EXPECT_GT(test::count_pixels(shown, kLeftHalf), 100);
    // Blanking the shape leaves only what was painted outside it. The count before this shows that
    // there was an outline at all.
    shown.fill(kShape, 0);
    EXPECT_EQ(test::count_pixels(shown, kLeftHalf), 0);
}

// The rings of the glass's edge lie around the machine's picture, which is given the room inside.
TEST_F(Picture, TheScreenFillsTheGlassWithinItsEdge) {
    switch_everything_on();
    Wiring wiring = wire(machine);
    Rect asked;
    // Takes the place of the machine's own picture: it notes the size that the widget asks for and
    // fills exactly that with one colour.
    wiring.frame = [&asked](int width, int height) {
        asked = {0, 0, width, height};
        return ScreenFrame(width, height, kLeftHalf);
    };
    constexpr struct {
        int height, radius;
    } kBodies[] = {{260, 6}, {490, 7}, {540, 8}, {600, 9}, {650, 10}, {710, 11}, {760, 12}};
    for (const auto [height, radius] : kBodies) {
        DeskPiece widget(wiring, look, canvas.surface, 1100, 800);
        widget.body = {0, 0, 1040, height};
        const Layout layout(widget.body);
        ASSERT_EQ(layout.screen.radius, radius);
        widget.draw();
        ScreenFrame shown = test::capture(canvas.surface);

        const Rect picture = layout.picture;
        EXPECT_EQ(asked, (Rect{0, 0, picture.w, picture.h})) << radius;
        // With rings two pixels apart, the last of kGlassRings lies 2 * (kGlassRings - 1) below
        // the screen's top.
        EXPECT_EQ(shown.at(picture.x + picture.w / 2, layout.screen.y + 2 * kGlassRings - 2),
                  0x19221Cu)
            << "the innermost ring, radius " << radius;
        // The full count shows that no ring covers the picture; blanking it then shows that none
        // of it spills out.
        EXPECT_EQ(test::count_pixels(shown, kLeftHalf), picture.w * picture.h) << radius;
        shown.fill(picture, 0);
        EXPECT_EQ(test::count_pixels(shown, kLeftHalf), 0) << radius;
    }

    machine.picture = {};
    EXPECT_EQ(draw().at(500, 73), look.glass_on);
}

TEST_F(Picture, ALongStatusLineStopsAtTheScreensEdge) {
    machine.status = std::string(300, 'H');
    constexpr int kDotsOfH = 17;
    // At six pixels a character, 992 / 6 gives 165 whole ones of the 300, so 165 * 17 = 2805
    // pixels. The division must come first, to drop the remainder: a character that would cross
    // the edge is not drawn in part.
    EXPECT_EQ(test::count_pixels(draw(), 0x8CFFAA), 992 / 6 * kDotsOfH);
}

TEST_F(Picture, ALookChangesKeysButtonsAndDisk) {
    look.raised_keys = true;
    look.button = 0x640064;
    look.disk_style = DiskStyle::sleeve;
    switch_everything_on();
    const ScreenFrame shown = draw();
    // The first three places are also in kProbes, so a difference comes from the look: the button
    // was 0x414450 there.
    EXPECT_EQ(shown.at(70, 611), 0x0000FCu);
    EXPECT_EQ(shown.at(250, 729), 0x7E007Eu);
    EXPECT_EQ(shown.at(800, 645), 0x426A9Eu);
    EXPECT_EQ(shown.at(1010, 645), 0x96948Eu);
}

TEST_F(Picture, RefreshingGivesThePixelsOfAWholeRepaint) {
    // The changes add up, so their order counts: power comes first to make the picture visible,
    // and the row change at (1, 1) needs the 3 by 3 frame set just before it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"power", [&] { machine.powered = true; }},
        {"screen", [&] { machine.picture.at(0, 0) = 0xFFFFFF; }},
        {"no screen", [&] { machine.picture = {}; }},
        {"screen again", [&] { machine.picture = ScreenFrame(3, 3, kLeftHalf); }},
        {"a row of the screen", [&] { machine.picture.at(1, 1) = 0xFFFFFF; }},
        {"speed", [&] { machine.fast = true; }},
        {"firmware", [&] { machine.demo = false; }},
        {"status", [&] { machine.status = "other"; }},
        {"disk", [&] { machine.disk.loaded = true; }},
        {"body", [&] { widget.body.w -= 100; }},
        {"window", [&] { widget.on_resize(1100, 790); }},
        {"exposure", [&] { widget.on_expose(); }},
    };
    widget.draw();
    for (const auto& [what, change] : changes) {
        EXPECT_FALSE(widget.refresh()) << "before " << what;
        change();
        EXPECT_TRUE(widget.refresh()) << what;
        // Captured before draw() repaints the same canvas. That draw also leaves nothing to
        // refresh, which the next round checks first.
        const ScreenFrame refreshed = test::capture(canvas.surface);
        EXPECT_TRUE(refreshed == draw()) << what;
    }
}

TEST_F(Picture, RefreshingAScreenRowLeavesTheOtherRows) {
    constexpr u32 kMark = 0xFE01FE;
    constexpr int kX = 500, kAbove = 100, kBelow = 500;  // in the glass, over frame rows 0 and 5
    switch_everything_on();
    machine.picture = ScreenFrame(3, 6, kLeftHalf);
    widget.draw();
    machine.picture.at(1, 2) = kRightHalf;
    // A whole repaint would give the right picture too, so marks are painted over two other rows:
    // they survive only if refresh() leaves those places alone.
    for (const int y : {kAbove, kBelow}) {
        canvas.surface.set_foreground(kMark);
        canvas.surface.point(kX, y);
    }
    ASSERT_TRUE(widget.refresh());
    const ScreenFrame refreshed = test::capture(canvas.surface);
    EXPECT_EQ(refreshed.at(kX, kAbove), kMark);
    EXPECT_EQ(refreshed.at(kX, kBelow), kMark);
    EXPECT_EQ(refreshed.at(kX, 260), kRightHalf);
}

TEST_F(Picture, CoversAWindowOfAnySize) {
    constexpr u32 kUnpainted = 0xFE01FE;
    switch_everything_on();
    // Holds just the window's top left 64 by 64 pixels, so even 7680 by 4320 needs no large
    // canvas.
    const test::Canvas corner(64, 64);
    for (const int width : {1, 2, 319, 380, 520, 821, 7680}) {
        for (const int height : {1, 2, 259, 359, 360, 517, 4320}) {
            corner.surface.set_foreground(kUnpainted);
            // Marks only the part inside the window, two pixels for 1 by 2, since nothing has to
            // be painted beyond it.
            corner.surface.fill({0, 0, std::min(width, 64), std::min(height, 64)});
            DeskPiece(wire(machine), look, corner.surface, width, height).draw();
            EXPECT_EQ(test::count_pixels(test::capture(corner.surface), kUnpainted), 0)
                << width << "x" << height;
        }
    }
}

}  // namespace
}  // namespace panel
