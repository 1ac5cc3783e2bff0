#include <gtest/gtest.h>

#include "single/profiles/desks/desks.h"
#include "tests/support/files.h"
#include "toolkit/screenshot.h"

namespace {

using single::Layout;

std::unique_ptr<PxWindow> open_window(int width = 880, int height = 680) {
    return PxWindow::open({.family = PxFamily::single_source,
                           .machine = "test",
                           .width = width,
                           .height = height,
                           .needs_user = false,
                           .no_display_message = "no display"});
}

ScreenFrame paint(gen2::Widget& widget, const PxWindow& window) {
    widget.draw();
    Bytes rgb;
    ScreenFrame picture(window.width, window.height);
    EXPECT_TRUE(
        px_capture_rgb(window.surface.dpy, window.surface.win, window.width, window.height, rgb));
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        picture.pixels[i / 3] = Srgb{rgb[i], rgb[i + 1], rgb[i + 2]}.packed();
    }
    return picture;
}

struct PetDesk : testing::Test {
    /// Clicks the middle of a part, and gives the status line.
    std::string click(Rect Layout::*part) {
        const Rect r = layout.*part;
        EXPECT_TRUE(widget.on_button_press(r.x + r.w / 2, r.y + r.h / 2, Button1));
        return pet.status;
    }

    std::unique_ptr<PxWindow> window = open_window();
    XPiecePet4032 widget{*window};
    pet::Machine& pet = widget.machine;
    const Layout layout = widget.layout(widget.bounds);
};

TEST_F(PetDesk, ButtonsWorkTheMachine) {
    test::TempDir dir;
    ASSERT_TRUE(widget.on_drop_file(dir.write("a.prg", Bytes{0, 0x30, 7})));
    click(&Layout::btn_reset);
    widget.on_key('x');
    EXPECT_FALSE(pet.powered);
    EXPECT_EQ(pet.key_queue, "");

    click(&Layout::btn_power);
    widget.on_key('\0');
    widget.on_key('q');
    EXPECT_EQ(pet.key_queue, "q");
    EXPECT_EQ(click(&Layout::btn_eject), "eject refused while powered");
    pet.ram[0x3000] = 0;
    click(&Layout::btn_reset);
    EXPECT_EQ(pet.ram[0x3000], 7);

    EXPECT_EQ(click(&Layout::btn_fast), "FAST (unthrottled)");
    EXPECT_EQ(click(&Layout::btn_fast), "native speed");
    EXPECT_EQ(click(&Layout::btn_power), "off - insert media, then power on");
    EXPECT_EQ(click(&Layout::btn_eject), "ejected - insert media, then power on");
    EXPECT_EQ(click(&Layout::slot), "empty slot - drop .vdk before boot");
}

TEST_F(PetDesk, TheScreenShowsTheFrameWithEveryFourthRowDarker) {
    pet.power_on();
    pet.test_pattern = true;
    const ScreenFrame frame = petdisp::render(pet, true);
    const Rect area = layout.screen_area;
    for (const bool scanlines : {false, true}) {
        widget.scanlines = scanlines;
        const ScreenFrame picture = paint(widget, *window);
        int wrong = 0;
        for (int y = 4; y < area.h - 4; ++y) {
            for (int x = 4; x < area.w - 4; ++x) {
                Srgb c = Srgb::from(frame.at(x * 320 / area.w, y * 200 / area.h));
                if (scanlines && y % 4 == 3) c = {c.r * 2 / 3, c.g * 2 / 3, c.b * 3 / 4};
                wrong += picture.at(area.x + x, area.y + y) != c.packed();
            }
        }
        EXPECT_EQ(wrong, 0) << "scanlines " << scanlines;
    }
}

TEST_F(PetDesk, ARedrawLeavesNothingOfTheOneBefore) {
    const ScreenFrame before = paint(widget, *window);
    pet.power_on();
    pet.fast = true;
    EXPECT_FALSE(paint(widget, *window).pixels == before.pixels);
    pet.power_off();
    pet.fast = false;
    EXPECT_TRUE(paint(widget, *window).pixels == before.pixels);
}

TEST_F(PetDesk, GradientsStayInsideTheirOutlines) {
    const ScreenFrame picture = paint(widget, *window);
    const auto below = [&](Rect r) { return picture.at(r.x + r.w / 2, r.bottom() + 1); };
    EXPECT_EQ(below(layout.screen_area), 0x18181Eu);  // the bezel
    EXPECT_EQ(below(layout.btn_fast), 0x282420u);     // the shadow
    EXPECT_EQ(below(widget.bounds), 0xFFFFFFu);       // the window's margin
}

template <class Piece>
struct EveryDesk : testing::Test {};
using Pieces = testing::Types<XPieceCpc464, XPieceCoco2, XPiecePet4032, XPieceVic20,
                              XPieceBbcMicroB, XPieceC128, XPieceTi994a>;
TYPED_TEST_SUITE(EveryDesk, Pieces);

TYPED_TEST(EveryDesk, TakesClicksAndDrawsAtAnySize) {
    std::mt19937 random(1983);
    const std::pair<int, int> sizes[] = {{1, 1},     {16, 16},  {17, 17},  {40, 30},
                                         {116, 116}, {3000, 2}, {2, 3000}, {200, 150}};
    for (const auto& [width, height] : sizes) {
        const auto window = open_window(width, height);
        ASSERT_TRUE(window);
        TypeParam widget(*window);
        widget.draw();
        widget.machine.power_on();
        widget.draw();
        for (int i = 0; i < 50; ++i) {
            const int x = random() % width, y = random() % height;
            EXPECT_TRUE(!widget.on_button_press(x, y, Button1) || widget.bounds.contains(x, y));
        }
        widget.draw();
    }
}

}  // namespace
