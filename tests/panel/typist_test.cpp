#include <gtest/gtest.h>

#include "tests/panel/fake_machine.h"

namespace panel {
namespace {

/// What the typist does to the keyboard over `frames` frames, with a dot for each frame.
std::string type(Typist& typist, int frames) {
    test::FakeMachine machine;
    const Wiring wiring = wire(machine);
    std::string log;
    for (int i = 0; i < frames; ++i) {
        typist.before_frame(wiring);
        log += std::exchange(machine.calls, {}) + ".";
    }
    return log;
}

TEST(Typist, HoldsEachKeyForItsFramesAndLetsItGoBeforeTheNext) {
    const struct {
        const char* text;
        int down, up, frames;
        const char* keys;
    } kCases[] = {
        {"ab", 2, 3, 12, "+a ..-a ...+b ..-b ....."},
        {"aa", 1, 1, 5, "+a .-a .+a .-a .."},
        {"", 30, 30, 2, ".."},
    };
    for (const auto& row : kCases) {
        Typist typist(row.text, row.down, row.up);
        EXPECT_EQ(type(typist, row.frames), row.keys) << row.text;
    }
}

}  // namespace
}  // namespace panel
