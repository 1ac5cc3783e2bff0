/*
 * Checks the desk's layout and hit testing, the unescaping of typed keys, the beat of the frame
 * clock and the scripted run of the shell. The first three need only plain values. The script test
 * needs a window and a stub widget, whose machine counts frames and eats keys. The clock is handed
 * its time points, so no test has to sleep.
 */
#include "single/shell/shell.h"

#include <gmock/gmock.h>

#include "single/shell/frame_clock.h"
#include "tests/support/window/window.h"

namespace single {
namespace {

using namespace std::chrono_literals;

// Percentages of the desk, cut to whole pixels: the monitor's x becomes 8 + 864 * 33 / 100 = 293.
constexpr Placement kPlacement{.monitor = {33, 2, 60, 53},
                               .drive = {2, 40, 30, 29},
                               .deck = {4, 29, 26, 12},
                               .base = {26, 56, 71, 32}};

TEST(Layout, FollowsTheDeskDownToItsLeastSizes) {
    const Layout usual = common_layout({8, 8, 864, 664}, kPlacement);
    EXPECT_EQ(usual.monitor, (Rect{293, 21, 518, 351}));
    EXPECT_EQ(usual.screen_area, (Rect{329, 45, 445, 266}));
    EXPECT_EQ(usual.slot, (Rect{48, 338, 160, 15}));
    EXPECT_EQ(usual.btn_power, (Rect{20, 624, 96, 36}));
    EXPECT_EQ(usual.btn_fast, (Rect{428, 624, 96, 36}));

    // Ten pixels leave the deck 2 by 1, so the least size of 8 by 8 takes over. Positions are not
    // clamped, hence the negative y of the button.
    const Layout tiny = common_layout({0, 0, 10, 10}, kPlacement);
    EXPECT_EQ(tiny.deck, (Rect{0, 2, 8, 8}));
    EXPECT_EQ(tiny.slot.h, 10);
    EXPECT_EQ(tiny.btn_reset, (Rect{57, -20, 48, 24}));
}

TEST(Layout, HitTestKnowsRoundedCornersAndWhatIsInFront) {
    Layout layout = common_layout({8, 8, 864, 664}, kPlacement);
    // The point (20, 624) lies in the power button's cut corner. Column 116 is the first one past
    // that button, and 523 is the last one of the fast button.
    constexpr struct {
        int x, y;
        Hit hit;
    } kCases[] = {{20, 630, Hit::power},  {20, 624, Hit::nothing}, {116, 640, Hit::nothing},
                  {170, 640, Hit::reset}, {270, 640, Hit::insert}, {370, 640, Hit::eject},
                  {523, 640, Hit::fast},  {48, 338, Hit::slot},    {329, 45, Hit::screen}};
    for (const auto& c : kCases) EXPECT_EQ(hit_test(layout, c.x, c.y), c.hit) << c.x << "," << c.y;

    layout.screen_area = {0, 0, 880, 680};
    EXPECT_EQ(hit_test(layout, 20, 630), Hit::power);
    EXPECT_EQ(hit_test(layout, 20, 624), Hit::screen);
    EXPECT_EQ(hit_test(layout, 48, 338), Hit::slot);
}

TEST(Options, BackslashNIsTheOnlyEscape) {
    // Of the two backslashes in a row, the first stays and the second makes a newline with its n.
    EXPECT_EQ(Options{.type = R"(LOAD\nn\t\\n\)"}.typed_keys(), "LOAD\nn\\t\\\n\\");
}

TEST(FrameClock, KeepsItsBeatAndNeverCatchesUp) {
    const FrameClock::Clock::time_point start;
    FrameClock clock(start);
    EXPECT_FALSE(clock.tick(start + 10ms)) << "woken by an event";
    EXPECT_EQ(clock.remaining(start + 10ms), 6'666us);

    EXPECT_TRUE(clock.tick(start + 17ms));
    // The next beat is due 2 * 16'666 = 33'332 us after the start, not one period after the late
    // tick.
    EXPECT_EQ(clock.remaining(start + 20ms), 13'332us) << "lateness and drawing do not add up";

    EXPECT_EQ(clock.remaining(start + 1s), 0us);
    // A single tick pays for all the beats missed in that second.
    EXPECT_TRUE(clock.tick(start + 1s));
    EXPECT_FALSE(clock.tick(start + 1s));
}

/// Takes a key every tenth frame.
struct SlowTypist final : Widget {
    struct Model final : Machine {
        void power_on() override {}
        void run_frame() override {
            // Erasing at position 0 is allowed on an empty string, so frames may go on after the
            // last key.
            if (++frames % 10 == 0) keys.erase(0, 1);
        }
        bool insert_media(const std::string&, std::string&) override { return false; }

        int frames = 0;
        std::string keys;
    } machine;

    SlowTypist() : Widget(test::window()) {}
    Machine& model() override { return machine; }
    Layout layout(Rect) const override { return {}; }
    void draw() override {}
    void on_key(char) override {}
};

TEST(Shell, AScriptRunsItsFramesThenTheKeysThenSettles) {
    // Three keys last until frame 30, and the 5 frames asked for are part of those. Eight keys
    // would take 80 frames, so the limit of 50 cuts the typing short. A negative count runs no
    // frames.
    constexpr struct {
        int frames;
        const char* keys;
        u64 total;
    } kCases[] = {{5, "", 5 + 7}, {-3, "", 7}, {5, "abc", 30 + 7}, {5, "abcdefgh", 5 + 50 + 7}};
    for (const auto& c : kCases) {
        SlowTypist widget;
        widget.machine.keys = c.keys;
        Shell(test::window(), widget)
            .run_script(c.frames, widget.machine.keys, {.most_while_typing = 50, .settling = 7});
        EXPECT_EQ(widget.frame_count, c.total) << c.frames << " " << c.keys;
    }
}

}  // namespace
}  // namespace single
