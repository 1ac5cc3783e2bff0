/*
 * Runs the programs as child processes and checks their exit status, output, pictures and logs, in
 * ordinary use and when a display, a reader or disk space is lacking. Files lie in a temporary
 * folder made for the test. Where a signal must meet a program in a given state, the test first
 * waits for a sign of that state, such as a log row or a blocked open, and then sends it. The
 * tests of the log's own rules use msx1 alone.
 */
#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

#include "tests/programs/family/family.h"
#include "tests/support/pictures.h"

namespace family {
namespace {

using test::Command;
using test::deskpiece;
using test::Outcome;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// No server answers there, so a program that opened the display would fail.
const test::Launch kUnreachable{.environment = {"DISPLAY=:4095"}};

TEST_P(EveryProgram, AnswersQuestionsWithoutADisplay) {
    const std::string name = "deskpiece-" + std::string(program.machine);
    const std::string version = name + " " + program.version + "\n";
    // --logic=version is answered although an unknown option stands before it, so questions are
    // looked for ahead of the check that would refuse the line.
    const std::pair<Command, std::string> kQuestions[] = {
        {{"--version"}, version},
        {{"--unknown", "--logic=version"}, version},
        {{"--help"}, "usage: " + name + " [common options] [app options]\n"},
        {{"--logic", "themes"}, "Available themes (--theme <name> or PALLUX_THEME=<name>):\n"},
    };
    for (const auto& [question, answer] : kQuestions) {
        const Outcome outcome = test::run(deskpiece(program.machine, question), kUnreachable);
        EXPECT_EQ(outcome.status, 0) << question[0];
        EXPECT_THAT(outcome.out, StartsWith(answer));
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_P(EveryProgram, PrintsItsScreenAndTakesItsPicture) {
    const Outcome outcome = test::run(
        deskpiece(program.machine, {"--print-screen", "--screenshot", "new/shot.png"}), in_dir);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr(program.banner));

    const ScreenFrame picture = test::read_png(dir.path("new/shot.png"));
    EXPECT_EQ(std::pair(picture.width, picture.height),
              program.is_panel() ? std::pair(1100, 800) : std::pair(880, 680));
    // More than a hundred different pixel values rule out a blank or one-coloured picture.
    EXPECT_GT(std::set(picture.pixels.begin(), picture.pixels.end()).size(), 100u);
    EXPECT_FALSE(std::filesystem::exists(dir.path("new/shot.png.ppm")));
}

TEST_P(EveryProgram, WillNotWaitForAUserWithoutADesktop) {
    // In the order of Kind, whose value is the index below.
    constexpr const char* kMessages[] = {"no X display\n", "no X display (use Xvfb for --shot)\n",
                                         "cannot open X display\n"};
    for (const Outcome& outcome :
         {test::run(deskpiece(program.machine)), test::run(short_run(program), kUnreachable)}) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, kMessages[static_cast<int>(program.kind)]);
    }
}

// bad_input_test.cpp adds tests to the same suites but does not instantiate them, so both files
// belong in one executable. With the empty prefix a test is called, for example,
// EveryProgram.DrawsAtAnySize/c64.
INSTANTIATE_TEST_SUITE_P(, EveryProgram, testing::ValuesIn(kPrograms), name_of);

TEST_P(EveryRunLoop, AnswersLogicCommandsAndThemeVariables) {
    const auto run = [&](const Command& arguments, const std::string& theme) {
        return test::run(short_run(program, arguments), {.environment = {"PALLUX_THEME=" + theme}});
    };
    EXPECT_THAT(run({"--logic", "themes"}, "bad").out, StartsWith("Available themes"));
    EXPECT_EQ(run({"--logic", "x"}, "").err,
              "error: unknown --logic command 'x' (want version|themes)\n");
    // A bad theme in the environment stops an ordinary run, but above it did not stop the list of
    // themes, and below an option on the command line overrides it.
    EXPECT_EQ(run({}, "bad").status, 2);
    EXPECT_EQ(run({"--theme=nord"}, "bad").status, 0);
}

TEST_P(EveryRunLoop, TheCommonSizeWinsAndAFullDiskIsAFailure) {
    Command command = deskpiece(program.machine, sized(program, 640, 480));
    // Three sizes compete: 640x480 in the program's own options, 800x600 in the common ones, and
    // full screen, which wins with 1920 by 1080, or 2,073,600 pixels.
    command.insert(command.end(), {"--geometry=800x600", "--fullscreen", "--screenshot", "a.png"});
    ASSERT_EQ(test::run(command, in_dir).status, 0);
    EXPECT_EQ(test::read_png(dir.path("a.png")).pixels.size(), 1920u * 1080);

    // /dev/full can be opened but refuses writes with ENOSPC, hence "failed writing" and not
    // "cannot write".
    std::filesystem::create_symlink("/dev/full", dir.path("full.png"));
    const Outcome full = test::run(deskpiece(program.machine, {"--screenshot=full.png"}), in_dir);
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.err, EndsWith("failed writing screenshot full.png: " +
                                   std::string(std::strerror(ENOSPC)) + "\n"));
}

/// A run that needs no desktop, yet goes on until it is told to end.
Command endless_run(const Program& program) {
    // The number does not fit 32 bits; as milliseconds it is more than three years.
    return deskpiece(program.machine, program.is_panel()
                                          ? Command{"--screenshot-after-ms", "99999999999"}
                                          : Command{"--frames", "99999999999", "--shot", "x"});
}

TEST_P(EveryRunLoop, EndsCleanlyOnASignalOrAHangUp) {
    Command command = endless_run(program);
    command.insert(command.end(), {"--logging=log.csv", "--interval=0.3"});
    const auto log = [&] { return test::read_text(dir.path("log.csv")); };

    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(dir.path("log.csv"));
        test::Process process(command, in_dir);
        // The first sample shows that the loop is running, so the signal does not land in the
        // start-up.
        ASSERT_TRUE(test::eventually([&] { return log().ends_with(",sample,running\n"); }));
        process.signal(signal);
        EXPECT_EQ(process.wait().status, 0);
        // The expression must match the whole log. In POSIX syntax a dot matches a newline too, so
        // the last line spans however many samples there are.
        EXPECT_THAT(log(),
                    testing::MatchesRegex("timestamp,app,event,state\n"
                                          "....-..-..T..:..:..Z,deskpiece-[^,]+,startup,running\n"
                                          ".*,shutdown,\n"));
    }
}

TEST_P(EveryRunLoop, EndsPromptlyOnASignalWhileAnOutputWaitsForItsReader) {
    const struct {
        Command arguments;
        int status;
    } kOutputs[] = {
        {{"--screenshot", "fifo.png"}, 1},
        {{"--logging", "fifo.csv"}, 2},
        {{"--wrap-vdk", "/dev/null", "fifo.vdk"}, 2},
    };
    for (const auto& [arguments, status] : kOutputs) {
        if (arguments[0] == "--wrap-vdk" && program.kind != Kind::second_generation) continue;
        SCOPED_TRACE(arguments[0]);
        // Nobody opens the other end, so the program's open for writing blocks until the signal
        // interrupts it.
        test::make_fifo(dir.path(arguments.back()));
        Command command = deskpiece(program.machine, arguments);
        if (arguments[0] != "--logging") command.insert(command.end(), {"--logging", "log.csv"});

        test::Process process(command, in_dir);
        ASSERT_TRUE(test::eventually([&] { return process.waits_for_a_fifo(); }));
        process.signal(SIGTERM);
        EXPECT_EQ(process.wait().status, status);
        if (arguments[0] != "--logging") {
            EXPECT_THAT(test::read_text(dir.path("log.csv")), EndsWith(",shutdown,\n"));
        }
    }
}

TEST_P(EveryRunLoop, RunsOnWhenNobodyReadsItsOutput) {
    // A reader that has gone, and a standard output that was never there.
    for (const char* script : {R"({ "$0" "$@"; echo "status $?" >&2; } | true)",
                               R"("$0" "$@" >&-; echo "status $?" >&2)"}) {
        Command command = short_run(program, {"--print-screen", "--logging", "log.csv"});
        // sh takes the word after the script as $0 and the rest as $@, so the program's own
        // command follows unchanged.
        command.insert(command.begin(), {"sh", "-c", script});
        const Outcome outcome = test::run(command, in_dir);
        EXPECT_THAT(outcome.err, EndsWith("status 0\n")) << script;
        const std::string log = test::read_text(dir.path("log.csv"));
        EXPECT_THAT(log, EndsWith(",shutdown,\n")) << script;
        // With standard output closed, the next file opened gets descriptor 1. If that were the
        // log, the dump, which holds "status=", would end up in it.
        EXPECT_THAT(log, Not(HasSubstr("status="))) << "the screen dump, in " << script;
    }
}

TEST_P(EveryRunLoop, LogsToAPipeAndHeedsASignalRightAfterItsFirstRow) {
    // Opening the pipe for reading lets the program's open go on. Two reads take the header and
    // the startup row, the kill follows at once, cat passes on the rest, and the final wait makes
    // the program's status that of the script.
    constexpr const char* kScript = R"(
        mkfifo log
        "$0" "$@" --logging log &
        { read header; read startup; kill $!; cat; } <log
        wait $!)";
    Command command = endless_run(program);
    command.insert(command.begin(), {"sh", "-c", kScript});
    const Outcome outcome = test::run(command, in_dir);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, EndsWith(",shutdown,\n"));
}

INSTANTIATE_TEST_SUITE_P(, EveryRunLoop, testing::Values(kPrograms[0], kPrograms[5], kPrograms[10]),
                         name_of);

TEST(Log, IsClosedAfterBadInputAndRefusedWhenItIsAStrangers) {
    const test::TempDir dir;
    const Command command = deskpiece("msx1", {"--logging", dir.path("log.csv"), "stray"});
    EXPECT_EQ(test::run(command).status, 2);
    EXPECT_THAT(test::read_text(dir.path("log.csv")), EndsWith(",shutdown,\n"));

    dir.write("log.csv", "a,b\n");
    const Outcome refused = test::run(command);
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, StartsWith("error: logging file "));
}

TEST(Log, ThatFillsItsDiskIsReportedOnceAndTheRunGoesOn) {
    // A tmpfs of one page, where the program may mount one; else a disk that is always full.
    const test::TempDir dir;
    const std::string mount = dir.path("disk");
    std::filesystem::create_directory(mount);
    // A trial: the mount lives in the namespace that unshare makes, and goes with it when the
    // command ends.
    const bool mountable =
        test::run({"unshare", "--mount", "mount", "-t", "tmpfs", "-o", "size=4k", "none", mount})
            .status == 0;
    const std::string log = mountable ? mount + "/log.csv" : "/dev/full";
    // A row takes about 50 bytes, so some 80 fill the 4096 bytes, while 300 ms at 1 ms a row leave
    // time for up to 300.
    Command command = deskpiece("msx1", {"--logging", log, "--interval", "0.001", "--print-screen",
                                         "--screenshot-after-ms", "300"});
    if (mountable) {
        const char* kScript = R"(mount -t tmpfs -o size=4k none "$1" && shift && exec "$@")";
        command.insert(command.begin(), {"unshare", "--mount", "sh", "-c", kScript, "sh", mount});
    }
    const Outcome outcome = test::run(command);
    EXPECT_EQ(outcome.status, 2) << log;
    EXPECT_THAT(outcome.out, StartsWith("status="));
    EXPECT_THAT(outcome.err, HasSubstr("error: cannot write logging file " + log +
                                       ": No space left on device\n"));
    // The first and the last "error:" are at the same place, so there is just one, however many
    // rows were lost.
    EXPECT_EQ(outcome.err.find("error:"), outcome.err.rfind("error:"));
}

}  // namespace
}  // namespace family
