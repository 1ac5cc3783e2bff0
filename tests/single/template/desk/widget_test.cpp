/*
 * Draws the desks into the test window, reads the pixels back and clicks on their parts. The
 * PetDesk tests tie one widget to its machine: a click or key goes into the widget, and the effect
 * is read from the machine or from a captured picture. The EveryDesk tests repeat for seven desks
 * what has to hold for each of them, namely readable labels and key legends, and drawing and
 * clicking at odd sizes.
 */
#include <gtest/gtest.h>

#include <set>

#include "single/profiles/desks/desks.h"
#include "tests/support/files.h"
#include "tests/support/window/window.h"

namespace {

using single::Layout;

struct PetDesk : testing::Test {
    /// Clicks the middle of a part, and gives the status line.
    std::string click(Rect Layout::*part) {
        const Rect r = layout.*part;
        // A press on a part counts as taken even when the part has nothing to do, such as reset
        // with the power off.
        EXPECT_TRUE(widget.on_button_press(r.x + r.w / 2, r.y + r.h / 2, Button1));
        return pet.status;
    }

    ScreenFrame paint() {
        widget.draw();
        return test::capture(test::window().surface);
    }

    // Members are built in this order, and the two below need the finished widget. The layout is
    // worked out once, so a test that resized the widget would have to ask for a new one.
    XPiecePet4032 widget{test::window()};
    pet::Machine& pet = widget.machine;
    const Layout layout = widget.layout(widget.bounds);
};

TEST_F(PetDesk, ButtonsWorkTheMachine) {
    test::TempDir dir;
    ASSERT_TRUE(widget.on_drop_file(dir.write("a.prg", Bytes{0, 0x30, 7})));
    // Neither reset nor a key may wake a machine that is off, and the key must not wait in the
    // queue for power-on.
    click(&Layout::btn_reset);
    widget.on_key('x');
    EXPECT_FALSE(pet.powered);
    EXPECT_EQ(pet.key_queue, "");

    click(&Layout::btn_power);
    // The zero character is no key and is left out of the queue.
    widget.on_key('\0');
    widget.on_key('q');
    EXPECT_EQ(pet.key_queue, "q");
    EXPECT_EQ(click(&Layout::btn_eject), "eject refused while powered");
    // Wipes the loaded byte, so that the 7 found afterwards can only come from reset loading the
    // program again.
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
    // The cursor is asked for here because a new widget, with frame_count still at 0, shows it.
    const ScreenFrame frame = petdisp::render(pet, true);
    const Rect area = layout.screen_area;
    for (const bool scanlines : {false, true}) {
        widget.scanlines = scanlines;
        const ScreenFrame picture = paint();
        int wrong = 0;
        // The outermost four pixels on each side are left out of the comparison.
        for (int y = 4; y < area.h - 4; ++y) {
            for (int x = 4; x < area.w - 4; ++x) {
                // Each picture pixel takes the frame pixel it falls on, without blending: in an
                // area 445 wide, x = 100 shows column 100 * 320 / 445 = 71.
                Srgb c = Srgb::from(frame.at(x * 320 / area.w, y * 200 / area.h));
                // Red and green lose a third and blue a quarter, so white turns from 255, 255, 255
                // into 170, 170, 191.
                if (scanlines && y % 4 == 3) c = {c.r * 2 / 3, c.g * 2 / 3, c.b * 3 / 4};
                wrong += picture.at(area.x + x, area.y + y) != c.packed();
            }
        }
        EXPECT_EQ(wrong, 0) << "scanlines " << scanlines;
    }
}

TEST_F(PetDesk, ARedrawLeavesNothingOfTheOneBefore) {
    const ScreenFrame before = paint();
    pet.power_on();
    pet.fast = true;
    // Comparing inside EXPECT_FALSE keeps a failure from printing both pixel arrays.
    EXPECT_FALSE(paint().pixels == before.pixels);
    pet.power_off();
    pet.fast = false;
    EXPECT_TRUE(paint().pixels == before.pixels);
}

TEST_F(PetDesk, AsksForARedrawOnlyWhenTheScreenChanges) {
    pet.power_on();
    const auto changes = [&](auto action) {
        // Drawing first makes the present state the one that changed() compares with.
        widget.draw();
        action();
        return widget.changed();
    };
    EXPECT_FALSE(changes([&] { pet.run_frame(); }));
    // Thirty frames on, the blinking cursor has changed over.
    EXPECT_TRUE(changes([&] { widget.frame_count += 30; }));
    // $8300 is 768 cells into the screen window, which is row 19, column 8.
    EXPECT_TRUE(changes([&] { pet.write(0x8300, '*'); }));
    // The blank adds nothing visible, but it moves the cursor.
    EXPECT_TRUE(changes([&] { pet.put_char(' '); }));
}

TEST_F(PetDesk, GradientsStayInsideTheirOutlines) {
    const ScreenFrame picture = paint();
    // bottom() is already the first row outside a part, so this samples the second row beneath it.
    const auto below = [&](Rect r) { return picture.at(r.x + r.w / 2, r.bottom() + 1); };
    EXPECT_EQ(below(layout.screen_area), 0x18181Eu);  // the bezel
    EXPECT_EQ(below(layout.btn_fast), 0x282420u);     // the shadow
}

template <class Piece>
struct EveryDesk : testing::Test {};
using Pieces = testing::Types<XPieceCpc464, XPieceCoco2, XPiecePet4032, XPieceVic20,
                              XPieceBbcMicroB, XPieceC128, XPieceTi994a>;
TYPED_TEST_SUITE(EveryDesk, Pieces);

TYPED_TEST(EveryDesk, CaseLabelsStandOutFromThePlastic) {
    TypeParam widget(test::window());
    widget.draw();
    const ScreenFrame picture = test::capture(test::window().surface);
    const Layout layout = widget.layout(widget.bounds);
    // Small boxes over the first letter of each label. They repeat the offsets at which the desk
    // draws its labels and have to move along with them.
    const Rect first_letters[] = {
        {layout.deck.x + 12, layout.deck.y + 8, 10, 14},
        {layout.drive.x + 34, layout.drive.bottom() - 24, 10, 14},
        {layout.monitor.x + 18, layout.monitor.bottom() - 24, 10, 14},
        {layout.base.x + 16, layout.base.y + 10, 10, 14},
    };
    for (const Rect r : first_letters) {
        // The set is sorted, so its ends are the darkest and the lightest green in the box.
        std::set<int> greens;
        for (int y = r.y; y < r.bottom(); ++y) {
            for (int x = r.x; x < r.right(); ++x) greens.insert(Srgb::from(picture.at(x, y)).g);
        }
        const int darkest = *greens.begin(), lightest = *greens.rbegin();
        // Contrast alone is not enough, the letter must be bright as well: over a darkest green of
        // 40 it needs more than 100, over 90 more than 125.
        EXPECT_GT(lightest, std::max(darkest + 35, 100)) << r.x << "," << r.y;
    }
}

TYPED_TEST(EveryDesk, KeyLegendsStandOutFromTheirCaps) {
    TypeParam widget(test::window());
    widget.draw();
    const ScreenFrame picture = test::capture(test::window().surface);
    const Rect base = widget.layout(widget.bounds).base;
    const gen2::Look& look = TypeParam::kLook;
    // The key sizes below follow the widget's own drawing and must change with it. A base 613 wide
    // gives a pitch of 585 / 15 = 39.
    const int rows = 4 + (look.row_above != nullptr) + (look.row_below != nullptr);
    const int pitch = (base.w - 28) / 15, row_pitch = std::max((base.h - 52) / rows, 14);

    // The first key of the top row and of the one below it, which differ in colour.
    for (int row = 0; row < 2; ++row) {
        const Rect key{base.x + 14 + row * pitch / 3, base.y + 34 + row * row_pitch, pitch - 4,
                       row_pitch - 4};
        // A box of 7 by 9 around the key's centre, small enough to leave out the cap's edges.
        const Rect legend{key.x + key.w / 2 - 4, key.y + key.h / 2 - 5, 7, 9};
        std::set<int> greens;
        for (int y = legend.y; y < legend.bottom(); ++y) {
            for (int x = legend.x; x < legend.right(); ++x) {
                greens.insert(Srgb::from(picture.at(x, y)).g);
            }
        }
        EXPECT_GT(*greens.rbegin() - *greens.begin(), 80) << "row " << row;
    }
}

TYPED_TEST(EveryDesk, TakesClicksAndDrawsAtAnySize) {
    // A fixed seed, so that a failing click comes up again in the next run.
    std::mt19937 random(1983);
    const std::pair<int, int> sizes[] = {{1, 1},     {16, 16},  {17, 17},  {40, 30},
                                         {116, 116}, {3000, 2}, {2, 3000}, {200, 150}};
    for (const auto& [width, height] : sizes) {
        TypeParam widget(test::window());
        widget.fit(width, height);
        widget.draw();
        widget.machine.power_on();
        widget.draw();
        for (int i = 0; i < 50; ++i) {
            const int x = random() % width, y = random() % height;
            // A click may go unused anywhere, but one that is taken must lie inside the bounds.
            EXPECT_TRUE(!widget.on_button_press(x, y, Button1) || widget.bounds.contains(x, y));
        }
        widget.draw();
    }
}

}  // namespace
