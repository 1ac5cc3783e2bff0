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

TEST_F(Strokes, KeepAHeldKeyDownUntilItsRelease) {
    queue.press('a', 38);
    EXPECT_EQ(run(4), "+a ....");
    EXPECT_FALSE(queue.release(39));
    EXPECT_TRUE(queue.release(38));
    EXPECT_EQ(run(1), "-a .");
    EXPECT_FALSE(queue.typing());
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
