/*
 * Checks the desk widget by its layout and by the pixels it leaves on the test window. A test sets
 * the state of the machine behind the widget, has the widget drawn, and then counts colours or
 * looks at single points in the captured frame. The tube colour is absent until the machine is
 * powered on, so tests that read the console do that first.
 */
#include "single/vax/desk/desk.h"

#include <gtest/gtest.h>

#include "tests/support/pictures.h"
#include "tests/support/window/window.h"

namespace vax {
namespace {

constexpr u32 kAmber = 0xFFBE5A, kTube = 0x0E0C0A;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

class VaxDesk : public testing::Test {
protected:
    ScreenFrame draw() {
        widget.draw();
        return test::capture(test::window().surface);
    }

    XPieceVax widget{test::window()};
};

TEST_F(VaxDesk, ShowsPowerMediumAndConsole) {
    const single::Layout layout = widget.layout(widget.bounds);
    EXPECT_EQ(layout.screen_area, (Rect{346, 58, 445, 266}));
    EXPECT_EQ(layout.slot, (Rect{50, 320, 170, 16}));
    EXPECT_EQ(layout.deck, (Rect{45, 72, 210, 169}));

    const ScreenFrame off = draw();
    EXPECT_GT(test::count_pixels(off, kAmber), 100) << "POWER OFF";
    EXPECT_EQ(test::count_pixels(off, kTube), 0);

    widget.machine.media.ok = true;
    widget.machine.power_on();
    const ScreenFrame on = draw();
    EXPECT_GT(test::count_pixels(on, kAmber), 500);
    EXPECT_EQ(on.at(560, 250), kTube);
    // (90, 328) lies inside the slot, which spans x 50 to 219 and y 320 to 335, so it must change
    // once media is in.
    EXPECT_EQ(off.at(90, 328), 0x080808u);
    EXPECT_NE(on.at(90, 328), 0x080808u) << "MEDIA IN";
    // The points are x = 48, 79, 110, 141, 172 and 203; power and media together change lamps 0, 2
    // and 4.
    for (int lamp = 0; lamp < 6; ++lamp) {
        const int x = 48 + 31 * lamp;
        EXPECT_EQ(on.at(x, 360) != off.at(x, 360), lamp % 2 == 0) << "lamp " << lamp;
    }
}

TEST_F(VaxDesk, TheFirstAndLastLinesAreClearOfTheGlassRings) {
    widget.machine.power_on();
    // The cursor is parked at row 12, column 40, so it adds the same light to each count and
    // covers none of the text.
    const auto lit_by = [&](const std::string& text) {
        widget.machine.console_write("\x1B[2J" + text + "\x1B[12;40H");
        return test::count_pixels(draw(), kAmber);
    };
    const int in_the_middle = lit_by("\x1B[5;1HEEEE");
    EXPECT_GT(in_the_middle, lit_by(""));
    EXPECT_EQ(lit_by("\x1B[1;1HEEEE"), in_the_middle);
    EXPECT_EQ(lit_by("\x1B[24;1HEEEE"), in_the_middle);
}

TEST_F(VaxDesk, EveryLetterKeepsItsLightWhereverItFalls) {
    // A console that dropped columns of dots as it shrank read VAX as VRX and HELP as KELP.
    widget.machine.power_on();
    const Rect glass = kit::Kit(test::window().surface, test::window().styles, widget.bounds, true)
                           .clear_glass(widget.layout(widget.bounds).screen_area);
    const Rect line{glass.x, glass.y, glass.w, glass.h / 24};
    const int rounding = (line.w / 80 + 1) * line.h;  // a level in each pixel of a cell
    for (const char c : std::string_view(kLetters)) {
        std::string text(80, ' ');
        // Letters stand at columns 0, 3 and so on to 78. The blanks between them keep a pixel
        // shared by two cells from taking light from a second letter.
        for (int k = 0; k < 80; k += 3) text[k] = c;  // apart, and at every phase of the pixels
        widget.machine.console_write("\x1B[2J\x1B[1;1H" + text + "\x1B[12;40H");
        const std::vector<int> lights = test::light_of_cells(draw(), line, 80, kTube);
        for (int k = 3; k < 80; k += 3) ASSERT_NEAR(lights[k], lights[0], rounding) << c << k;
    }
}

TEST_F(VaxDesk, AsksForARepaintOnlyWhenTheProcessorHasRun) {
    widget.machine.power_on();
    // The demo halts within its first frame, so the second one runs no instruction and asks for no
    // repaint.
    for (const bool runs : {true, false}) {
        widget.draw();
        widget.machine.run_frame();
        EXPECT_EQ(widget.changed(), runs);
    }
}

TEST_F(VaxDesk, DrawsAtAnySize) {
    widget.machine.power_on();
    for (const int width : {1, 17, 40, 200, 7680}) {
        for (const int height : {1, 17, 150, 4320}) {
            widget.fit(width, height);
            widget.draw();
        }
    }
    widget.fit(880, 680);
    EXPECT_EQ(draw().at(560, 250), kTube);
}

}  // namespace
}  // namespace vax
