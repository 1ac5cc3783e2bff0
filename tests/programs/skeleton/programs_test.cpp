/*
 * Starts every program of the table at once, then checks each one's exit status or output against
 * its own row. The shared helper takes two callables, one that builds a program's arguments and
 * one that judges its outcome, and hands both the same row. One test judges the pixels of a
 * screenshot file, the other the text dump on standard output.
 */
#include <gmock/gmock.h>

#include <deque>

#include "tests/support/pictures.h"
#include "tests/support/process/process.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Program {
    std::string machine;
    std::string name;
    u32 console;
    u32 dots;  ///< on the case, beside the screen
};

const Program kPrograms[] = {
    {"apple-iigs", "Apple IIgs", 0x101078, 0x615D55},
    {"atarist", "Atari 1040ST", 0x186038, 0x575552},
    {"sinclair-ql", "Sinclair QL", 0x10186E, 0x09090B},
    {"amiga-500", "Amiga 500", 0x101078, 0x625F57},
    {"x68000", "Sharp X68000", 0x101078, 0x0D0E12},
    {"osborne-1", "Osborne 1", 0x081840, 0x514C40},
    {"macintosh-128k", "Macintosh 128K", 0x303038, 0x615D55},
    {"archimedes-a3000", "Archimedes A3000", 0x101078, 0x5F5B53},
};

/// Runs all eight side by side, since each spends its seconds waiting for the clock.
template <class Arguments, class Check>
void run_all(Arguments arguments, Check check) {
    // A deque builds each process in place and does not move those already started when it grows.
    std::deque<test::Process> running;
    for (const Program& program : kPrograms) {
        running.emplace_back(test::deskpiece(program.machine, arguments(program)));
    }
    // Waits in the order of starting, so that iterator and row stay in step. The iterator is taken
    // after the last emplace_back, which would have invalidated it.
    for (auto process = running.begin(); const Program& program : kPrograms) {
        SCOPED_TRACE(program.machine);
        check(program, (process++)->wait());
    }
}

TEST(SkeletonPrograms, BootTheirConsoleInTheirOwnColours) {
    test::TempDir dir;
    // One file per machine, as the programs write into the same directory at the same time.
    const auto shot = [&](const Program& program) { return dir.path(program.machine + ".png"); };
    run_all(
        [&](const Program& program) {
            return test::Command{"--screenshot", shot(program)};
        },
        [&](const Program& program, const test::Outcome& outcome) {
            EXPECT_EQ(outcome.status, 0);
            EXPECT_THAT(outcome.err, testing::EndsWith("; demo firmware\n"));
            const ScreenFrame picture = test::read_png(shot(program));
            EXPECT_GT(test::count_pixels(picture, program.console), 300'000);
            EXPECT_GT(test::count_pixels(picture, program.dots), 100);
        });
}

// Typing starts at 2.5 s and runs ahead of the clock.
TEST(SkeletonPrograms, EchoTypedText) {
    // `shown` is a regular expression: " *" takes up the blanks that pad a row, and the leading
    // newline pins the text to the start of one. The typed "\\n" is a backslash and an n, and it
    // ends a row here.
    const struct {
        const char* typed;
        const char* stop_ms;
        std::string shown;
    } kCases[] = {
        {"hello", "2900", "\nhello "},
        {"Hello 2+2 \"ok\" 1100\\n(a=b*c-d/e;f,g.h:i<j>k?)~\\n", "3500",
         "\nHello 2\\+2 \"ok\" 1100 *\n\\(a=b\\*c-d/e;f,g\\.h:i<j>k\\?\\)~ *\n *\n"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.typed);
        run_all(
            [&](const Program&) {
                return test::Command{
                    "--demo",   "--type", row.typed, "--print-screen", "--screenshot-after-ms",
                    row.stop_ms};
            },
            [&](const Program& program, const test::Outcome& outcome) {
                EXPECT_THAT(outcome.out,
                            StartsWith("status=demo firmware (ours) - blue monitor, type to "
                                       "echo\n---screen---\n" +
                                       program.name + " frames="));
                EXPECT_THAT(outcome.out, testing::ContainsRegex(row.shown));
            });
    }
}

}  // namespace
