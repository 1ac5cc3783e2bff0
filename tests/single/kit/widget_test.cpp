/*
 * Drives the C64 and Apple IIe desk widgets as a user would, by clicks, keys and dropped files,
 * and checks the machine's state, the status line and the painted pixels. The Desk fixture owns a
 * widget for each test and refers to the machine inside it; press() finds a part through the
 * current layout, and paint() clears the window, draws and captures it. Tests for both desks are
 * typed, the others name one. Several compare draw_changes(), the partial redraw, with a full
 * draw().
 */
#include <gtest/gtest.h>

#include "single/apple2e/desk/desk.h"
#include "single/c64/desk/desk.h"
#include "tests/support/files.h"
#include "tests/support/pictures.h"
#include "tests/support/window/window.h"

namespace {

using single::Layout;

constexpr char kOff[] = "off - insert media, then power on";

template <class Piece>
class Desk : public testing::Test {
protected:
    // Clicks the centre of a part as laid out for the current bounds, so it follows fit(). Returns
    // whether the widget took the click.
    bool press(Rect Layout::*part, unsigned button = Button1) {
        const Rect r = widget.layout(widget.bounds).*part;
        return widget.on_button_press(r.x + r.w / 2, r.y + r.h / 2, button);
    }

    /// Gives the status line.
    std::string click(Rect Layout::*part) {
        EXPECT_TRUE(press(part));
        return machine.status;
    }

    // Clearing first matters: whatever draw() leaves out then shows the window's background and
    // not an earlier picture.
    ScreenFrame paint() {
        XClearWindow(surface.dpy, surface.win);
        widget.draw();
        return test::capture(surface);
    }

    const PxSurface& surface = test::window().surface;
    Piece widget{test::window()};
    // Refers into `widget`, so it must be declared after it.
    decltype(Piece::machine)& machine = widget.machine;
};

using C64Desk = Desk<XPieceC64>;
using AppleDesk = Desk<XPieceAppleIIe>;
using BothDesks = testing::Types<XPieceC64, XPieceAppleIIe>;
TYPED_TEST_SUITE(Desk, BothDesks);

TEST_F(C64Desk, PowerResetAndFast) {
    EXPECT_EQ(click(&Layout::btn_reset), kOff);
    EXPECT_EQ(machine.cpu.cycles, 0u);

    EXPECT_EQ(click(&Layout::btn_power), "running PD demo (no ROMs)");
    // The same 1 in both places tells two effects apart: a reset has to move the program counter
    // to 0xC000 and has to leave the memory byte.
    machine.cpu.pc = machine.ram[0x0400] = 1;
    machine.cpu.jammed = true;
    click(&Layout::btn_reset);
    EXPECT_EQ(machine.cpu.pc, 0xC000);
    EXPECT_FALSE(machine.cpu.jammed);
    EXPECT_EQ(machine.ram[0x0400], 1) << "only the processor is reset";

    click(&Layout::btn_fast);
    EXPECT_TRUE(machine.fast);
    EXPECT_EQ(click(&Layout::btn_power), kOff);
    EXPECT_FALSE(machine.powered);
}

TEST_F(AppleDesk, MediaComeAndGo) {
    const test::TempDir dir;
    const std::string disk = dir.write("a.dsk", Bytes(143360));
    EXPECT_EQ(click(&Layout::btn_insert), "drop a .vdk/media file on the widget");
    widget.on_insert = [&] { widget.on_drop_file(disk); };
    click(&Layout::btn_insert);
    EXPECT_EQ(click(&Layout::slot), "media: native type=0 payload=143360 bytes");

    click(&Layout::btn_power);
    EXPECT_FALSE(widget.on_drop_file(disk));
    // After a refused drop, ejecting with the power on leaves the refusal in the status line and
    // the drive without an image; the slot reads empty once the power is off.
    EXPECT_EQ(click(&Layout::btn_eject), "insert refused: power off before inserting media");
    EXPECT_TRUE(machine.disk.image.empty());

    click(&Layout::btn_power);
    EXPECT_EQ(click(&Layout::slot), "empty slot - drop .vdk before boot");
    EXPECT_EQ(click(&Layout::btn_eject), kOff);
}

TEST_F(C64Desk, OnlyTheLeftButtonOnALiveWidgetCounts) {
    EXPECT_FALSE(press(&Layout::btn_power, Button3));
    EXPECT_FALSE(press(&Layout::base));
    // Either flag alone is enough to make the widget ignore clicks, so each is set back before the
    // next is tried.
    for (bool* flag : {&widget.enabled, &widget.shown}) {
        *flag = false;
        EXPECT_FALSE(press(&Layout::btn_power));
        *flag = true;
    }
    widget.fit(100, 300);
    EXPECT_FALSE(press(&Layout::btn_fast)) << "beyond the widget's edge";
}

TEST_F(C64Desk, KeysNeedAClickOnTheScreen) {
    constexpr u32 kFocusBlue = 0x3C78DC;
    // Without focus the key is dropped: the queue below holds only the later ones, with the
    // carriage return stored as a newline.
    widget.on_key('a');
    EXPECT_NE(paint().at(440, 9), kFocusBlue);
    click(&Layout::screen_area);
    widget.on_key('b');
    widget.on_key('\r');
    EXPECT_EQ(machine.type_queue, "b\n");
    EXPECT_EQ(paint().at(440, 9), kFocusBlue);
}

TEST_F(C64Desk, ScreenIsCroppedAndHasScanlinesOnlyWhileOn) {
    // A scanline takes an eighth, rounded down, from each channel of the paper: 0x40, 0x31 and
    // 0x8D lose 8, 6 and 17 and become 0x38, 0x2B and 0x7C.
    constexpr u32 kBorder = 0x786ADE, kPaper = 0x40318D, kDimPaper = 0x382B7C;
    constexpr int kLeft = 329, kRow = 45 + 240;  // a blank row of text; 240 is a multiple of 3
    EXPECT_EQ(paint().at(kLeft + 30, kRow + 2), kBorder);

    machine.power_on();
    const ScreenFrame on = paint();
    EXPECT_EQ(on.at(kLeft + 20, kRow), kBorder);
    EXPECT_EQ(on.at(kLeft + 21, kRow + 1), kPaper);
    EXPECT_EQ(on.at(kLeft + 100, kRow + 2), kDimPaper);
    widget.scanlines = false;
    EXPECT_EQ(paint().at(kLeft + 100, kRow + 2), kPaper);
}

TEST_F(C64Desk, TheCursorShowsInTheFirstHalfOfEverySecond) {
    constexpr u32 kLightBlue = 0x786ADE;  // the ink, and the border
    machine.power_on();
    machine.has_basic = true;  // with no KERNAL to blink the cursor in row $D6, column $D3
    machine.ram[0xD3] = machine.ram[0xD6] = 0;
    widget.scanlines = false;
    const int on = test::count_pixels(paint(), kLightBlue);
    widget.frame_count = 30;
    EXPECT_LT(test::count_pixels(paint(), kLightBlue), on - 80) << "a cell's worth";
    // 89 is 60 + 29, the last frame of a shown half, just as 30 is the first frame of a hidden
    // one.
    widget.frame_count = 89;
    EXPECT_EQ(test::count_pixels(paint(), kLightBlue), on);
}

TEST_F(AppleDesk, IsStaleWhenScreenFlashOrStatusChange) {
    machine.power_on();
    const std::function<void()> kChanges[] = {
        [&] { machine.main_ram[0x0400] = 'X'; },
        [&] { widget.frame_count += 30; },
        [&] { machine.status = "jammed"; },
    };
    for (const auto& change : kChanges) {
        widget.draw();
        // One frame more does not make the picture stale by itself, so a true result below comes
        // from change().
        ++widget.frame_count;
        EXPECT_FALSE(widget.draw_changes());
        change();
        EXPECT_TRUE(widget.draw_changes());
    }
}

TYPED_TEST(Desk, AFrameDrawsTheScreenAloneAndTheSamePicture) {
    constexpr u32 kMark = 0xFF00FF;
    constexpr int kMarkX = 12, kMarkY = 12;  // on the wall, far from the screen
    this->machine.power_on();
    for (const int height : {680, 60}) {  // at 60 pixels the status bar lies over the screen
        this->widget.fit(880, height);
        this->paint();
        for (const bool new_status : {false, true}) {
            this->machine.run_frame();
            if (new_status) this->machine.status = "CPU jammed (unofficial opcode) - reset";
            // The mark tells how much was redrawn. It survives when the screen alone is drawn,
            // which takes the full height and an unchanged status line. At 60 pixels, or with a
            // new status, the whole desk is drawn over it.
            this->surface.set_foreground(kMark);
            this->surface.point(kMarkX, kMarkY);
            ASSERT_TRUE(this->widget.draw_changes()) << "the demo changes its screen every frame";

            ScreenFrame changed = test::capture(this->surface);
            const bool alone = height == 680 && !new_status;
            EXPECT_EQ(changed.at(kMarkX, kMarkY) == kMark, alone) << height << new_status;
            const ScreenFrame whole = this->paint();
            // Takes the mark out of the comparison, so the remaining pixels must equal those of a
            // full draw.
            changed.at(kMarkX, kMarkY) = whole.at(kMarkX, kMarkY);
            EXPECT_EQ(changed.pixels, whole.pixels) << height << new_status;
            EXPECT_FALSE(this->widget.draw_changes());
        }
    }
}

TEST_F(AppleDesk, AChangedTextRowLeavesTheOtherRows) {
    constexpr u32 kMark = 0xFF00FF;
    machine.power_on();
    paint();
    const Rect screen = widget.layout(widget.bounds).screen_area;
    const int x = screen.x + screen.w / 2, top = screen.y + screen.h / 8;
    const int middle = screen.y + screen.h / 2;
    // This is the first cell of text row 0; both marks lie on lower rows, which must not be
    // redrawn.
    machine.main_ram[0x0400] = 'X';
    for (const int y : {top, middle}) {
        surface.set_foreground(kMark);
        surface.point(x, y);
    }
    ASSERT_TRUE(widget.draw_changes());
    const ScreenFrame changed = test::capture(surface);
    EXPECT_EQ(changed.at(x, top), kMark) << "text row 2";
    EXPECT_EQ(changed.at(x, middle), kMark) << "text row 12";
    EXPECT_EQ(test::count_pixels(changed, kMark), 2);
}

TEST_F(AppleDesk, TheCloneHasWhitePhosphor) {
    machine.power_on();
    EXPECT_GT(test::count_pixels(paint(), 0x5AFF78), 500);
    machine.laser128 = true;
    EXPECT_EQ(test::count_pixels(paint(), 0x5AFF78), 0);
    EXPECT_GT(test::count_pixels(paint(), 0xF0FFF0), 500);
}

TEST_F(AppleDesk, TheCornerCellsAreClearOfTheGlassRings) {
    constexpr u8 kInverseBlank = 0x20;
    machine.power_on();
    widget.scanlines = false;
    // These are columns 0 and 39 of rows 0 and 23. An inverse blank lights its whole cell, so a
    // ring crossing it would lower the count.
    for (const u16 corner : {0x0400, 0x0427, 0x07D0, 0x07F7}) {
        machine.main_ram.fill(appleiie::kBlank);
        machine.main_ram[corner] = kInverseBlank;
        // The picture is 360 by 211, so a cell is 9 pixels wide and 8 or 9 high.
        EXPECT_EQ(test::count_pixels(paint(), 0x5AFF78), corner < 0x07D0 ? 9 * 9 : 9 * 8) << corner;
    }
}

TEST_F(AppleDesk, EightyColumnsLoseNoStroke) {
    machine.power_on();
    machine.switches.col80 = true;
    for (auto* ram : {&machine.main_ram, &machine.aux_ram}) ram->fill('!' | appleiie::kNormal);

    const Rect screen = widget.layout(widget.bounds).screen_area;
    const ScreenFrame picture = paint();
    const auto lit = [&](int x) { return (picture.at(x, screen.y + 14) & 0xFF00) > 0x7000; };
    int strokes = 0;
    // Counts the steps from dark to lit, one for each '!'; two strokes that merged or one that
    // vanished would change the 80.
    for (int x = screen.x + 1; x < screen.right(); ++x) strokes += lit(x) && !lit(x - 1);
    EXPECT_EQ(strokes, 80);
}

TEST_F(AppleDesk, EveryLetterKeepsItsLightWhereverItFallsInEightyColumns) {
    // Where whole columns of dots were dropped, QUICK read BUICK and 0 read 8.
    machine.power_on();
    machine.switches.col80 = true;
    widget.scanlines = false;
    const Rect glass = kit::Kit(surface, test::window().styles, widget.bounds, true)
                           .clear_glass(widget.layout(widget.bounds).screen_area);
    const Rect line{glass.x, glass.y, glass.w, glass.h / 24};
    const int rounding = (line.w / 80 + 1) * line.h;  // a level in each pixel of a cell
    for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        for (int k = 0; k < 80; ++k) {
            // The even columns come from the auxiliary memory. The letters stand apart, and
            // fall at every phase of the pixels.
            auto& ram = k % 2 ? machine.main_ram : machine.aux_ram;
            // Letters stand in every third column, and as 3 is odd they fall in the two memories
            // by turns: column 0 auxiliary, 3 main, 6 auxiliary.
            ram[0x0400 + k / 2] = k % 3 ? appleiie::kBlank : c | appleiie::kNormal;
        }
        const std::vector<int> lights = test::light_of_cells(paint(), line, 80, 0);
        for (int k = 3; k < 80; k += 3) ASSERT_NEAR(lights[k], lights[0], rounding) << c << k;
    }
}

TEST_F(C64Desk, StatusShowsFrom700PixelsAndStaysOnItsBar) {
    const auto with_status = [&](int window_width, std::size_t length) {
        widget.fit(window_width, 680);
        machine.status.assign(length, 'W');
        return paint();
    };
    EXPECT_EQ(with_status(715, 46).pixels, with_status(715, 0).pixels);
    // The text is cut at 46 characters, so a 47th changes nothing.
    EXPECT_EQ(with_status(880, 46).pixels, with_status(880, 47).pixels);

    const ScreenFrame full = with_status(716, 46), blank = with_status(716, 0);
    EXPECT_NE(full.pixels, blank.pixels);
    for (int y = 600; y < 680; ++y) {
        // The widget is 16 pixels narrower than its window: 716 gives 700, starting at 8 and
        // ending at 708. Status text must not run past that edge.
        ASSERT_TRUE(std::equal(full.row(y) + 708, full.row(y) + 880, blank.row(y) + 708)) << y;
    }
}

TYPED_TEST(Desk, DrawsAtAnySize) {
    this->machine.media.ok = this->widget.kbd_capture = true;
    for (const int width : {1, 16, 17, 40, 130, 716, 7680}) {
        for (const int height : {1, 17, 60, 250, 4320}) {
            this->widget.fit(width, height);
            // Where the click lands on the button it flips the power, so sizes are drawn with the
            // machine on as well as off; a miss is accepted.
            this->press(&Layout::btn_power);
            this->widget.draw();
        }
    }
    this->widget.shown = false;
    // A hidden widget draws nothing, so the cleared window stays white throughout.
    EXPECT_EQ(test::count_pixels(this->paint(), 0xFFFFFF), 880 * 680);
}

}  // namespace
