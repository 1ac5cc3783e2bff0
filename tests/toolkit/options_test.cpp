/*
 * Checks option parsing at three levels: the common options alone, the common options beside a
 * program's own table in px_start, and such a table by itself. Rows of words are paired with the
 * message or values they must give, and run with a program name put in front. The active theme and
 * px_opts are process-wide, so they are reset around the calls, or one row could affect the next.
 */
#include <gmock/gmock.h>

#include <climits>

#include "toolkit/program.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Words = std::vector<const char*>;

struct Parsed {
    PxParseResult result;
    PxOptions options;
    std::string out, err;
};

// Takes the words by value, since it adds to them and the callers' rows are const. The default
// column lets --logging through; an empty list has it refused.
Parsed parse(Words words, const std::vector<std::string>& log_columns = {"state"}) {
    words.insert(words.begin(), "app");
    Parsed parsed;
    // GoogleTest allows one capture per stream at a time, so both must end before the next call.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The program's own options: --fast does not let --fastest through, while --rom-, with its
    // final dash, does let --rom-kernal through.
    parsed.result = px_options_parse(static_cast<int>(words.size()), words.data(), "app", "1.2", "",
                                     {"--fast", "--rom-"}, log_columns, parsed.options);
    parsed.out = testing::internal::GetCapturedStdout();
    parsed.err = testing::internal::GetCapturedStderr();
    // Otherwise the theme chosen here would still be active in the next case.
    px_theme_active_ref() = nullptr;
    return parsed;
}

TEST(CommonOptions, TakesItsOwnAndHandsOnTheRest) {
    const Parsed parsed =
        parse({"--fast", "--geometry", "200x150", "--geometry=7680x4320", "-x", "--screenshot",
               ".png", "--rom-kernal", "k.rom", "--verbose", "--quiet", "--logging=a=b.csv",
               "--interval", "0.25", "--theme", "dracula", "--theme=nord", "--theme"});
    // The last --theme has no value, yet the run goes on after a theme was named; without one, a
    // bare --theme lists the themes and finishes.
    ASSERT_EQ(parsed.result, px_go_on) << parsed.err;
    const PxOptions& options = parsed.options;
    // -x is handed on, not refused, so judging it is left to the program's own table.
    EXPECT_THAT(options.args, ElementsAre("--fast", "-x", "--rom-kernal", "k.rom"));
    EXPECT_EQ(std::pair(options.width, options.height), std::pair(7680, 4320));
    EXPECT_EQ(options.screenshot, ".png");
    // --quiet after --verbose gives -1, not 0: the two do not add up.
    EXPECT_EQ(options.verbosity, -1);
    EXPECT_EQ(options.logging, "a=b.csv");
    EXPECT_EQ(options.interval, 0.25);
    EXPECT_STREQ(options.theme->key, "nord");
}

TEST(CommonOptions, StopsAtTheFirstError) {
    // 4294968096 is 2^32 + 800, which cut to 32 bits would pass as 800. In the --theme=bad row the
    // unknown option is reported instead, so theme names are judged after the words are scanned.
    const std::pair<Words, std::string> cases[] = {
        {{"--geometry", "--fullscreen"}, "--geometry needs WxH"},
        {{"--geometry="}, "invalid --geometry '' (want WxH, 200x150..7680x4320)"},
        {{"--geometry", "199x150"}, "invalid --geometry '199x150'"},
        {{"--geometry", "200x4321"}, "invalid --geometry"},
        {{"--geometry", "800X600"}, "invalid --geometry"},
        {{"--geometry", "800x600 "}, "invalid --geometry"},
        {{"--geometry", "4294968096x600"}, "invalid --geometry"},
        {{"--screenshot="}, "--screenshot needs a file"},
        {{"--screenshot", "a.PNG"}, "invalid --screenshot 'a.PNG' (want FILE.png)"},
        {{"--logging"}, "--logging needs a file"},
        {{"--interval"}, "--interval needs seconds"},
        {{"--interval", "0"}, "invalid --interval '0' (must be a number > 0)"},
        {{"--interval", "5s"}, "invalid --interval"},
        {{"--interval", "inf"}, "invalid --interval"},
        {{"--interval", "nan"}, "invalid --interval"},
        {{"--theme=bad", "--fastest", "--version"}, "unknown option --fastest"},
        {{"--theme", "Nord"}, "unknown theme 'Nord'\nAvailable themes"},
        {{"--theme="}, "unknown theme ''"},
    };
    for (const auto& [words, message] : cases) {
        const Parsed parsed = parse(words);
        EXPECT_EQ(parsed.result, px_usage_error) << message;
        EXPECT_THAT(parsed.err, StartsWith("error: " + message));
    }
    EXPECT_THAT(parse({"--logging", "a.csv"}, {}).err,
                StartsWith("error: --logging not supported by this app\nusage: app "));
}

TEST(CommonOptions, AnswersQuestions) {
    const std::pair<Words, std::string> cases[] = {
        {{"--version", "--unknown"}, "app 1.2\n"},
        {{"-h"}, "CSV log (append; header timestamp,app,event,state)\n"},
        {{"--theme", "--fullscreen"},
         "\n  solarized-light      Ink-on-cream Solarized counterpart sharing the accent set. "
         "(light)\n"},
    };
    for (const auto& [words, answer] : cases) {
        const Parsed parsed = parse(words);
        EXPECT_EQ(parsed.result, px_finished) << answer;
        EXPECT_THAT(parsed.out, HasSubstr(answer));
    }
}

TEST(CommonOptions, BecomeAPanelsOwn) {
    // A screenshot alone brings a stop after 2000 ms, but a given delay stands whether it comes
    // before or after, even when it is 0.
    const struct {
        Words words;
        int width, stop_after_ms;
    } cases[] = {
        {{"--width", "640"}, 640, 0},
        {{"--width", "640", "--geometry", "800x600"}, 800, 0},
        {{"--screenshot", "a.png"}, 1100, 2000},
        {{"--screenshot-after-ms", "8000", "--screenshot", "a.png"}, 1100, 8000},
        {{"--screenshot", "a.png", "--screenshot-after-ms", "0"}, 1100, 0},
    };
    for (const auto& [words, width, stop_after_ms] : cases) {
        std::vector<std::string> line = {"app"};
        line.insert(line.end(), words.begin(), words.end());
        // Filled only once line is complete: adding a word could move the strings, and with them
        // the characters of short ones.
        std::vector<char*> argv;
        for (std::string& word : line) argv.push_back(word.data());

        int own_width = 1100, own_height = 800, own_stop_after_ms = 0;
        PxOptionTable table;
        table.side("--width", own_width);
        table.side("--height", own_height);
        table.number("--screenshot-after-ms", own_stop_after_ms);
        px_opts = {};
        const PxProgram program = {.name = "app", .version = "1.2", .family = PxFamily::panel};
        EXPECT_EQ(px_start(program, table, static_cast<int>(argv.size()), argv.data()),
                  std::nullopt);
        px_theme_active_ref() = nullptr;
        EXPECT_EQ(std::pair(own_width, own_stop_after_ms), std::pair(width, stop_after_ms))
            << testing::PrintToString(words);
    }
}

/// A program's own options, each with a variable to show what it read.
struct OwnOptions {
    std::string rom, wrapped;
    int frames = 60, width = 880, height = 680;
    PxOptionTable table;

    // --wrap captures this, so a copy's table would still write into the first object.
    OwnOptions() {
        table.text("--rom", rom);
        table.number("--frames", frames);
        table.size("--size", width, height);
        table.side("--height", height);
        table.add("--wrap", 2, [this](auto words) { wrapped = words[1] + words[2]; });
    }

    /// The message, if the words are refused.
    std::string parse(Words words) {
        words.insert(words.begin(), "app");
        testing::internal::CaptureStderr();
        const bool taken = table.parse(static_cast<int>(words.size()), words.data());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(taken, err.empty()) << err;
        return err;
    }
};

TEST(OwnOptions, TakeTheNextWordsAsTheirValues) {
    OwnOptions own;
    // A value is whatever comes next, even --frames after --rom. Numbers are read leniently: the x
    // after 480 is passed over and 99999999999 stops at INT_MAX.
    EXPECT_EQ(own.parse({"--rom", "--frames", "--size", " 640x480x", "--frames", "99999999999",
                         "--wrap", "a", "--b", "--height", "16384"}),
              "");
    EXPECT_EQ(std::tuple(own.rom, own.frames, own.width, own.height, own.wrapped),
              std::tuple("--frames", INT_MAX, 640, 16384, "a--b"));

    // The same object goes on, with abc read as 0 and 7 rows as 7.
    EXPECT_EQ(own.parse({"--frames", "abc", "--size", "1x1", "--height", "7 rows"}), "");
    EXPECT_EQ(std::tuple(own.frames, own.width, own.height), std::tuple(0, 1, 7));
}

TEST(OwnOptions, RefuseWhatNoneTakesAndSizesThatNoWindowHas) {
    // -1x480 is taken as a value and refused for its range; 99999999999 is refused, not clamped as
    // for --frames.
    const std::pair<Words, std::string> cases[] = {
        {{"stray"}, "unknown option stray (try --help)"},
        {{"-x"}, "unknown option -x (try --help)"},
        {{"--frames", "1", "game.prg", "--frames", "2"}, "unknown option game.prg (try --help)"},
        {{"--rom"}, "--rom needs a value"},
        {{"--wrap", "a"}, "--wrap needs 2 values"},
        {{"--size", "x"}, "invalid --size 'x' (want WxH, 1x1..16384x16384)"},
        {{"--size", "5x"}, "invalid --size '5x' (want WxH, 1x1..16384x16384)"},
        {{"--size", "0x480"}, "invalid --size '0x480'"},
        {{"--size", "-1x480"}, "invalid --size '-1x480'"},
        {{"--size", "640x16385"}, "invalid --size '640x16385'"},
        {{"--height", "abc"}, "invalid --height 'abc' (want 1..16384)"},
        {{"--height", "0"}, "invalid --height '0'"},
        {{"--height", "-1"}, "invalid --height '-1'"},
        {{"--height", "99999999999"}, "invalid --height '99999999999'"},
    };
    for (const auto& [words, message] : cases) {
        OwnOptions own;
        EXPECT_THAT(own.parse(words), StartsWith(message));
        // Nothing from the refused word on is taken.
        EXPECT_EQ(std::tuple(own.frames == 2, own.width, own.height), std::tuple(false, 880, 680))
            << message;
    }
}

}  // namespace
