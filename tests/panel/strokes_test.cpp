#include <gtest/gtest.h>

#include "tests/panel/fake_machine.h"

namespace panel {
namespace {

class Strokes : public testing::Test {
protected:
    /// What the queue does to the keyboard over `frames` frames, with a dot for each frame.
    std::string run(int frames) {
        std::string log;
        for (int i = 0; i < frames; ++i) {
            queue.before_frame(wiring);
            log += std::exchange(machine.calls, {}) + ".";
        }
        return log;
    }

    test::FakeMachine machine;
    Wiring wiring = wire(machine);
    StrokeQueue queue{{.hold = 2, .release = 3}};
};

TEST_F(Strokes, HoldTypedKeysForTheirFramesAndLetThemGoBeforeTheNext) {
    const struct {
        const char* text;
        KeyTiming timing;
        int frames;
        const char* keys;
    } kCases[] = {
        {"ab", {2, 3}, 12, "+a ..-a ...+b ..-b ....."},
        {"aa", {1, 1}, 5, "+a .-a .+a .-a .."},
        {"", {30, 30}, 2, ".."},
        {"a\\nb\n", {1, 1}, 8, "+a .-a .+\r .-\r .+b .-b .+\r .-\r ."},
    };
    for (const auto& row : kCases) {
        queue = StrokeQueue(row.timing);
        queue.type(row.text);
        EXPECT_TRUE(queue.typing() || row.text[0] == 0);
        EXPECT_EQ(run(row.frames), row.keys) << row.text;
        EXPECT_FALSE(queue.typing()) << row.text;
    }
}

TEST_F(Strokes, KeepAHeldKeyDownUntilItsReleaseHoweverOftenItRepeats) {
    queue.press('a', 38);
    EXPECT_EQ(run(2), "+a ..");
    for (int i = 0; i < 35; ++i) queue.press('a', 38);  // the window's auto-repeat
    queue.press(0, 50);                                 // a shift key, which types nothing
    EXPECT_EQ(run(2), "..");
    EXPECT_FALSE(queue.release(50));
    EXPECT_EQ(run(2), "..");
    EXPECT_TRUE(queue.release(38));
    EXPECT_EQ(run(4), "-a ....");
    EXPECT_FALSE(queue.busy());
}

// A release can go astray: to another window, or under another code, as a keypad key's does once
// Num Lock has changed.
TEST_F(Strokes, LetGoOfEveryHeldKeyWhenAReleaseMatchesNone) {
    const struct {
        const char* what;
        void (*let_go)(StrokeQueue&);
    } kCases[] = {
        {"the window lost the keyboard", [](StrokeQueue& q) { EXPECT_TRUE(q.release_all()); }},
        {"a release of no key down", [](StrokeQueue& q) { EXPECT_TRUE(q.release(79)); }},
    };
    for (const auto& row : kCases) {
        queue = StrokeQueue({.hold = 2, .release = 3});
        queue.press('a', 38);
        queue.press('b', 56);
        row.let_go(queue);
        EXPECT_EQ(run(10), "+a ..-a ...+b ..-b ...") << row.what;
        queue.press('a', 38);  // down anew, not a repeat
        EXPECT_EQ(run(1), "+a .") << row.what;
    }
}

TEST_F(Strokes, TakeOverlappingAndTappedKeysWholeAndInOrder) {
    queue.press('a', 38);
    queue.press('b', 56);
    queue.release(38);
    queue.press('c', 54);
    queue.release(54);  // a tap: pressed and let go at once
    queue.release(56);
    EXPECT_EQ(run(16), "+a ..-a ...+b ..-b ...+c ..-c ....");
}

TEST_F(Strokes, LetACharacterThatPressesNothingGoByAtOnce) {
    queue.type("x\xC2\xA3y");
    queue.press('\xC3', 51);  // never let go, and never waited for
    queue.press('z', 52);
    queue.release(52);
    EXPECT_EQ(run(15), "+x ..-x ...+y ..-y ...+z ..-z ...");
    EXPECT_FALSE(queue.typing());
}

TEST_F(Strokes, ForgetTheWindowsKeysButNotTheTypedText) {
    queue.press('a', 38);
    queue.type("t");
    queue.press('b', 56);
    EXPECT_EQ(run(1), "+a .");
    queue.drop_window_keys();
    queue.press('c', 54);
    queue.release(54);
    EXPECT_EQ(run(16), ".-a ...+t ..-t ...+c ..-c .....");
}

// Ten seconds of 0.02 s frames is 500 of them.
TEST_F(Strokes, WaitNoLongerThanTenSecondsForARelease) {
    const struct {
        const char* what;
        bool let_go;  ///< the user lets go at once
        bool down_seen, up_seen;
    } kCases[] = {
        {"a key never let go", false, true, true},
        {"a press never seen", true, false, true},
        {"a release never seen", true, true, false},
    };
    for (const auto& row : kCases) {
        queue = StrokeQueue({.hold = 2, .release = 3});
        queue.press('a', 38);
        if (row.let_go) queue.release(38);
        queue.type("b");
        EXPECT_EQ(run(1), "+a .") << row.what;
        machine.seen = row.down_seen;
        const int down = row.let_go && row.down_seen ? 2 : 500;
        EXPECT_EQ(run(down), std::string(down - 1, '.') + "-a .") << row.what;
        machine.seen = row.up_seen;
        const int up = row.up_seen ? 3 : 500;
        EXPECT_EQ(run(up), std::string(up - 1, '.') + "+b .") << row.what;
        machine.seen = true;
    }
}

TEST_F(Strokes, WaitForTheFirmwareToSeeEachChangeButNotForever) {
    queue.type("ab");
    EXPECT_EQ(run(1), "+a .");
    machine.seen = false;
    EXPECT_EQ(run(3), "...");
    machine.seen = true;
    EXPECT_EQ(run(1), "-a .");
    machine.seen = false;
    EXPECT_EQ(run(10), "..........");
    machine.seen = true;
    EXPECT_EQ(run(1), "+b .");
    machine.seen = false;
    EXPECT_EQ(run(499), std::string(499, '.'));  // ten seconds of 0.02 s frames in all
    EXPECT_EQ(run(1), "-b .");
}

}  // namespace
}  // namespace panel
