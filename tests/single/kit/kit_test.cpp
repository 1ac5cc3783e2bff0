/*
 * Draws parts of the kit on small canvases and checks the captured pixels, by exact colour at a
 * point or by counting a colour. Most tests go through picture(), which starts from black, so any
 * other value was drawn by the part under test. Size limits such as that of the key legend are
 * tried one pixel apart, on both sides.
 */
#include "single/kit/kit.h"

#include <gtest/gtest.h>

#include "tests/support/pictures.h"
#include "tests/support/window/window.h"

namespace kit {
namespace {

class KitTest : public testing::Test {
protected:
    /// What `draw` leaves on a black canvas.
    template <class Draw>
    static ScreenFrame picture(Draw draw) {
        const test::Canvas canvas(120, 160);
        draw(Kit(canvas.surface, test::window().styles, {8, 8, 864, 664}, true));
        return test::capture(canvas.surface);
    }

    static constexpr Srgb kRed{255, 0, 0}, kGrey{100, 100, 100};
};

// The colours differ in blue alone, so a pixel's value is its blue level. 150 rows over 30 levels
// give five rows each, from 10 up to 10 + 149 / 5 = 39. With radius 10 the first five rows lose 10
// pixels a side, leaving 80, and the next five lose 2, leaving 96.
TEST_F(KitTest, GradientRunsFromEndToEndAndDrawsInAtCorners) {
    const ScreenFrame tall = picture([](const Kit& kit) {
        kit.grad_v({0, 0, 100, 150}, {0, 0, 10}, {0, 0, 39}, 10);
    });
    for (int y = 0; y < 150; ++y) ASSERT_EQ(tall.at(50, y), 10u + y / 5) << y;
    EXPECT_EQ(test::count_pixels(tall, 10), 5 * 80);
    EXPECT_EQ(test::count_pixels(tall, 11), 5 * 96);
    EXPECT_EQ(test::count_pixels(tall, 12), 5 * 100);

    const ScreenFrame flat = picture([](const Kit& kit) {
        kit.grad_v({0, 0, 9, 3}, {0, 0, 10}, {0, 0, 17}, 0);
    });
    EXPECT_EQ((std::array{flat.at(0, 0), flat.at(0, 1), flat.at(0, 2), flat.at(0, 3)}),
              (std::array<u32, 4>{12, 15, 17, 0}));
}

TEST_F(KitTest, GrainFallsWhereItsSeedSays) {
    const ScreenFrame grain = picture([](const Kit& kit) {
        kit.plastic_grain({0, 0, 100, 60}, kGrey, 0);
    });
    // Thirteen specks a pass, of which two fall on the same pixel.
    EXPECT_EQ(test::count_pixels(grain, 0x5C5C5C), 13);
    EXPECT_EQ(test::count_pixels(grain, 0x6C6C6C), 12);
    EXPECT_EQ(test::count_pixels(grain, 0x646464), 13);
    // Positions keep three pixels from the edges: x is 3 plus a remainder of 94, y is 3 plus a
    // remainder of 54. This speck lands at (80, 49).
    EXPECT_EQ(grain.at(3 + (1013904223 >> 9) % 94, 3 + (1196435762 >> 9) % 54), 0x5C5C5Cu);
}

TEST_F(KitTest, SmallPartsLoseTheirDetails) {
    const auto legend_dots = [](int height) {
        return test::count_pixels(picture([=](const Kit& kit) {
                                      kit.key_cap({5, 5, 30, height}, kGrey, kGrey, 'l', kRed);
                                  }),
                                  0xFF0000);
    };
    EXPECT_EQ(legend_dots(14), 0);
    EXPECT_EQ(legend_dots(15), 11);

    const auto has_lamp = [](int width) {
        return picture([=](const Kit& kit) {
                   kit.button({0, 0, width, 36}, "", true);
               }).at(10, 20) == 0x78FF96;
    };
    EXPECT_FALSE(has_lamp(92));
    EXPECT_TRUE(has_lamp(93));

    // A plate 29 wide draws nothing, one 32 wide ignores its text, and one 33 wide shows it.
    const auto plate = [](int width, std::string_view text) {
        return picture([=](const Kit& kit) {
                   kit.plate({0, 0, width, 18}, text, kGrey, kRed);
               })
            .pixels;
    };
    EXPECT_EQ(plate(29, ""), ScreenFrame(120, 160).pixels);
    EXPECT_EQ(plate(32, "TAPE"), plate(32, ""));
    EXPECT_NE(plate(33, "TAPE"), plate(33, ""));
}

// Both calls draw on the same surface, so a line width left at 9 would thicken the frame. A
// one-pixel outline of 20 by 10 has 2 * (20 + 10) - 4 = 56 pixels.
TEST_F(KitTest, AThickLineLeavesThePenThin) {
    const ScreenFrame lines = picture([](const Kit& kit) {
        kit.thick_line(10, 100, 90, 100, 9, kGrey);
        kit.frame_rounded({10, 10, 20, 10}, 0, kRed);
    });
    EXPECT_EQ(lines.at(50, 103), 0x646464u);
    EXPECT_EQ(test::count_pixels(lines, 0xFF0000), 56);
}

TEST_F(KitTest, NoRingCrossesTheClearGlass) {
    const test::Canvas canvas(700, 160);
    for (const Rect desk : {Rect{0, 0, 200, 200}, {0, 0, 864, 664}, {0, 0, 1904, 1064}}) {
        for (const Rect screen : {Rect{10, 10, 445, 100}, {10, 10, 660, 100}}) {
            const Kit kit(canvas.surface, test::window().styles, desk, true);
            const Rect clear = kit.clear_glass(screen);
            // The callback paints the clear glass red; whatever the monitor draws over it
            // afterwards would bring the count below clear.w * clear.h.
            kit.crt_monitor({0, 0, 700, 160}, screen, kGrey, "",
                            [&kit](Rect area) { kit.fill(kit.clear_glass(area), kRed); });
            EXPECT_EQ(test::count_pixels(test::capture(canvas.surface), 0xFF0000),
                      clear.w * clear.h)
                << desk.w << " " << screen.w;
        }
    }
}

TEST_F(KitTest, WithoutAFontLabelsAreLeftOut) {
    const test::Canvas canvas(60, 20);
    SStyle_Manager no_styles(canvas.surface.dpy, canvas.surface.win, 0, canvas.surface.gc);
    // The text is dropped without a failure, so all 1200 pixels stay black.
    Kit(canvas.surface, no_styles, {}, false).label_center({0, 0, 60, 20}, "TEXT", kRed);
    EXPECT_EQ(test::count_pixels(test::capture(canvas.surface), 0), 60 * 20);
}

}  // namespace
}  // namespace kit
