/*
 * Checks the desk piece's geometry, its mouse and keyboard handling and its pacing against a fake
 * machine. The layout tests compare rectangles directly, while the widget tests send events as a
 * window would and then look at the status line, the body and the fake's log of calls. Key presses
 * reach the machine only as `keep_pace` runs frames, so those tests must let time pass before they
 * read the log.
 */
#include <gtest/gtest.h>

#include "tests/panel/fake_machine.h"

namespace panel {
namespace {

TEST(Layout, ClampsTheBodyIntoTheWindow) {
    // The size is settled first, then the position. A body of 100 by 100 grows to the least size,
    // 320 by 260, even in a window of 300 by 200 that cannot hold it. One at x = 900 and 400 wide
    // moves left to 1100 - 400 = 700.
    constexpr struct {
        RigGeom asked;
        int width, height;
        RigGeom given;
    } kCases[] = {
        {{-50, -50, 100, 100}, 1100, 800, {0, 0, 320, 260}},
        {{30, 30, 240, 140}, 300, 200, {0, 0, 320, 260}},
        {{900, 700, 400, 300}, 1100, 800, {700, 500, 400, 300}},
        {{10, 10, 2000, 2000}, 1100, 800, {0, 0, 1100, 800}},
    };
    for (const auto& [asked, width, height, given] : kCases) {
        EXPECT_EQ(riggeom_clamp(asked, width, height), given) << asked.x;
    }
}

TEST(Layout, FollowsTheBodysSize) {
    const Layout usual({30, 30, 1040, 740}), least({0, 0, 320, 260});
    // The deck rests on the bottom edge of the body: 578 + 192 = 30 + 740.
    EXPECT_EQ(usual.deck, (Rect{30, 578, 1040, 192}));
    EXPECT_EQ(usual.screen, (Rect{54, 72, 992, 468}));
    EXPECT_EQ(usual.drive, (Rect{722, 609, 330, 109}));
    EXPECT_EQ(usual.button(5), (Rect{895, 726, 161, 30}));
    EXPECT_EQ(usual.gauge, 4);
    EXPECT_EQ(least.deck.h, 84);
    EXPECT_EQ(least.keys.h, 1);
    // The expected widths fit (width - 70) / 6 rounded down: 389 / 6 gives 64 and 390 / 6 gives
    // 65.
    EXPECT_EQ(Layout({0, 0, 459, 260}).button(0).w, 64);
    EXPECT_EQ(Layout({0, 0, 460, 260}).button(0).w, 65);
}

class Widget : public testing::Test {
protected:
    /// Clicks the middle of a button and gives the status line.
    std::string click(Button button) {
        // Worked out anew for each click, because the body may have been moved or resized since
        // the last one.
        const Rect cap = Layout(widget.body).button(button);
        widget.on_button_press(cap.x + cap.w / 2, cap.y + cap.h / 2, 1);
        widget.on_button_release();
        return machine.status;
    }

    // Declared before the widget that is wired to it, so it is built first and destroyed last.
    test::FakeMachine machine;
    DeskPiece widget{wire(machine), test::kLook, {}, 1100, 800};
};

TEST_F(Widget, ButtonsWorkAnUnpoweredMachine) {
    EXPECT_EQ(click(reset_button), "powered off");
    EXPECT_EQ(click(disk_button), "demo disk inserted");
    EXPECT_EQ(click(rom_button), "demo firmware selected (set DESKPIECE_ROM or --rom for yours)");
    EXPECT_EQ(click(speed_button), "fast timing (8x)");
    EXPECT_TRUE(machine.fast);
    EXPECT_EQ(click(speed_button), "native timing");
    click(sixth_button);
    // The log has no "reset": without power that button only reports the state.
    EXPECT_EQ(machine.calls, "demo ram ");
}

// A narrow body shares its width out among the buttons rather than let the last ones hang off it.
TEST(Buttons, AllSixAnswerInTheNarrowestBody) {
    for (const int window_width : {200, 380, 472, 1100}) {
        test::FakeMachine machine;
        DeskPiece widget{wire(machine), test::kLook, {}, window_width, 320};
        const Layout layout(widget.body);
        // The order matters: disk and ROM are refused once the power is on, and reset reaches the
        // machine only after it.
        for (const Button button :
             {disk_button, rom_button, power_button, reset_button, speed_button, sixth_button}) {
            const Rect cap = layout.button(button);
            EXPECT_LE(cap.right() + 10, widget.body.right()) << window_width << " " << button;
            EXPECT_TRUE(widget.on_button_press(cap.x + cap.w / 2, cap.y + cap.h / 2, 1));
            widget.on_button_release();
        }
        EXPECT_EQ(machine.calls, "demo reset ram ") << window_width;
        EXPECT_TRUE(machine.disk.loaded && machine.powered && machine.fast) << window_width;
    }
}

TEST_F(Widget, ButtonsWorkAPoweredMachine) {
    click(power_button);
    EXPECT_EQ(click(reset_button), "reset");
    EXPECT_EQ(click(disk_button), "power off before inserting a disk");
    EXPECT_EQ(click(rom_button), "power off before inserting a ROM");
    EXPECT_EQ(click(power_button), "powered off - insert ROM/disk now");
    EXPECT_EQ(machine.calls, "reset ");
}

TEST_F(Widget, OnlyLeftClicksInsideTheRoundedShapesCount) {
    int clicks = 0;
    widget.on_click = [&clicks] { ++clicks; };
    widget.focused = false;
    // Inside the body's bounding box, which starts at (30, 30), but outside its rounded corner.
    EXPECT_FALSE(widget.on_button_press(31, 31, 1));
    EXPECT_FALSE(widget.on_button_press(100, 740, 3));
    EXPECT_FALSE(widget.focused);

    // The press misses the button's rounded shape yet still lands on the body, so it takes the
    // focus and counts as a click without switching the power.
    EXPECT_TRUE(widget.on_button_press(40, 726, 1));  // the cut-away corner of POWER
    EXPECT_TRUE(widget.focused);
    EXPECT_FALSE(machine.powered);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widget, TheGripResizesAndTheTitleStripMoves) {
    widget.on_button_press(1050, 750, 1);  // where the grip overlaps the sixth button
    // The pointer moves by (-540, -340), which takes 1040 by 740 down to 500 by 400. The empty log
    // shows that the grip won over the button.
    widget.on_motion(510, 410);
    EXPECT_EQ(widget.body, (Rect{30, 30, 500, 400}));
    EXPECT_EQ(machine.calls, "");
    widget.on_button_release();

    widget.on_button_press(100, 58, 1);  // just under the strip
    widget.on_motion(200, 200);
    EXPECT_EQ(widget.body, (Rect{30, 30, 500, 400}));

    widget.on_button_press(100, 57, 1);
    // The body follows by 200 to x = 230, but y stops at 800 - 400 = 400, the lowest place that
    // fits.
    widget.on_motion(300, 5000);
    EXPECT_EQ(widget.body, (Rect{230, 400, 500, 400}));
    widget.on_button_release();
    widget.on_motion(0, 0);
    // With the drag released, the motion before this has no effect. The smaller window moves x to
    // 600 - 500 = 100 and cuts the height to 350, which leaves y = 0.
    widget.on_resize(600, 350);
    EXPECT_EQ(widget.body, (Rect{100, 0, 500, 350}));
}

TEST_F(Widget, OverlappingKeysAllGoDownAndComeUpInTurn) {
    machine.powered = true;
    widget.on_key_release(7);  // nothing is down: let go of everything
    widget.on_key_press('a', 38);
    widget.on_key_press('b', 56);
    widget.on_key_release(38);
    widget.on_key_release(56);
    widget.focused = false;
    widget.on_key_press('c', 54);
    // A pass runs at most eight frames, as the pacing test below shows, so a second one gives the
    // queue time to finish. The machine sees A go up before B goes down, although the presses
    // overlapped, and C is dropped for lack of focus.
    widget.keep_pace(0.2, 0.02);
    widget.keep_pace(0.2, 0.02);
    EXPECT_EQ(machine.calls, "up +a -a +b -b ");
}

TEST_F(Widget, TakesNoKeysWhileOffAndLetsGoOfThemAllWithTheKeyboard) {
    widget.on_key_press('x', 10);
    machine.powered = true;
    widget.on_key_press('a', 38);
    widget.on_keyboard_lost();
    widget.keep_pace(0.2, 0.02);
    EXPECT_EQ(machine.calls, "+a -a ");
    widget.on_key_press('b', 56);
    widget.on_key_press('c', 54);
    // Time for a single frame: B goes down and C is still waiting. Switching off and on lets go of
    // B and discards C, so C never appears in the log.
    widget.keep_pace(0.02, 0.02);
    click(power_button);
    click(power_button);
    widget.keep_pace(0.2, 0.02);
    EXPECT_EQ(machine.calls, "+a -a +b -b ");
}

TEST_F(Widget, KeepsPaceWithRealTime) {
    // With frames of 0.02 s, unused time carries over: 0.016 + 0.016 runs one frame and leaves
    // 0.012, and 0.05 more makes 0.062, which runs three. After 0.5 s about 25 frames are due, but
    // eight run and the rest are forgotten. Time spent switched off is not owed either.
    constexpr struct {
        const char* what;
        bool powered;
        double elapsed;
        int frames;
    } kPasses[] = {
        {"not yet due", true, 0.016, 0},
        {"due with what was owed", true, 0.016, 1},
        {"catching up", true, 0.05, 3},
        {"far behind", true, 0.5, 8},
        {"the backlog is gone", true, 0.015, 0},
        {"off", false, 1.0, 0},
        {"nothing owed for the time off", true, 0.001, 0},
    };
    for (const auto& pass : kPasses) {
        machine.powered = pass.powered;
        machine.frames = 0;
        widget.keep_pace(pass.elapsed, 0.02);
        EXPECT_EQ(machine.frames, pass.frames) << pass.what;
    }
}

TEST_F(Widget, TypesAheadOfTheClockAndThenKeepsPaceAgain) {
    // Queued text runs frames without waiting for real time: 16 in a pass of no length, beyond the
    // usual eight. Those frames are not made up or repaid later, so 0.016 s runs none and 0.02 s
    // more runs one.
    constexpr struct {
        const char* what;
        bool powered;
        double elapsed;
        const char* keys;
        int frames;
    } kPasses[] = {
        {"no frames while off", false, 1.0, "", 0},
        {"all typed at once", true, 0.0, "+a -a +b -b +c -c ", 16},
        {"no burst to catch up on the typing", true, 0.016, "", 0},
        {"and on in time", true, 0.02, "", 1},
    };
    // Queued while the machine is off; the text survives the unpowered pass and is typed once
    // there is power.
    widget.keys.type("abc");
    for (const auto& pass : kPasses) {
        machine.powered = pass.powered;
        machine.frames = 0;
        widget.keep_pace(pass.elapsed, 0.02);
        // Empties the log as it reads it, so each pass is checked for its own keys alone.
        EXPECT_EQ(std::exchange(machine.calls, {}), pass.keys) << pass.what;
        EXPECT_EQ(machine.frames, pass.frames) << pass.what;
        EXPECT_EQ(widget.running_ahead(), false) << pass.what;
    }
}

}  // namespace
}  // namespace panel
