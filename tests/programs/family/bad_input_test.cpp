// Whatever a user does, a program ends in its own words or runs on. These find most under the
// sanitize preset, where a fault becomes an exit status that no program uses.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "base/text.h"
#include "tests/programs/family/family.h"
#include "tests/support/pictures.h"
#include "tests/support/process/desktop.h"

namespace family {
namespace {

using test::Command;

// The result refers into `choices`. A temporary list lives just to the end of the full expression,
// so callers copy the value at once. The list must not be empty, as the remainder by zero is
// undefined.
template <class Choices>
const auto& pick(std::mt19937& random, const Choices& choices) {
    return choices[random() % std::size(choices)];
}

// The seed is the machine's name, so a program meets the same inputs whenever the tests run and a
// failure can be repeated. The standard fixes what seed_seq and mt19937 produce, whatever the
// library.
std::mt19937 random_for(const Program& program) {
    const std::string_view name = program.machine;
    std::seed_seq seed(name.begin(), name.end());
    return std::mt19937(seed);
}

/// The options of `program` whose values name no output.
Command options_of(const Program& program) {
    // pick() gives each entry the same chance, so a name listed twice comes twice as often. For
    // atarist the list grows to ten entries, two of them --rom, which makes it one pick in five.
    Command options = {"--rom", "--rom", "--type", "--fast", "--print-screen"};
    const auto add = [&](const Command& more) {
        options.insert(options.end(), more.begin(), more.end());
    };
    const std::string_view machine = program.machine;
    if (program.is_panel()) {
        add({"--disk", "--no-demo-disk", "--no-power", "--width", "--height"});
    } else {
        add({"--media", "--media", "--power", "--size"});
    }
    if (program.kind == Kind::second_generation) add({"--mode", "--rom-basic", "--display-test"});
    if (machine == "c64") add({"--basic", "--chargen", "--display-test", "--open-roms"});
    if (machine == "apple-iie") add({"--laser128", "--dhgr-mono", "--display-test"});
    if (machine == "vax" || machine == "trs80" || machine == "zx81")
        add({"--display", "--phosphor"});
    if (machine == "trs80") add({"--model"});
    if (machine == "zx81") add({"--ram", "--open81"});
    return options;
}

// Twelve command lines per program, of one to three options each, must end in status 0, 1 or 2,
// and a failure must put some words on standard error.
TEST_P(EveryProgram, SurvivesRandomCommandLines) {
    std::mt19937 random = random_for(program);
    // The long number is beyond 64 bits, whose largest value is about 1.8e19, and the last is the
    // smallest 32-bit int, which has no positive counterpart.
    const Command numbers = {"", "0", "1", "-1", "333", "99999999999999999999", "-2147483648"};
    const Command texts = {".", "/dev/zero", "missing", "%s%n", "\xFF\x80\\n", "1x", "--", "green"};
    const Command files = {"a.rom", "a.prg", "a.vdk", "a.dsk", "a.crt"};
    std::vector<Bytes> contents;
    for (const std::string& file : files) {
        const std::size_t size = pick(random, std::array{1, 256, 4096, 8192, 16384});
        dir.write(file, contents.emplace_back(test::random_bytes(random, size)));
    }

    const Command options = options_of(program);
    for (int round = 0; round < 12; ++round) {
        Command arguments;
        for (int count = 1 + random() % 3; count > 0; --count) {
            const std::string& option = arguments.emplace_back(pick(random, options));
            // Worked out before the push_back below, which may move the strings and leave `option`
            // dangling.
            const bool is_flag =
                option.starts_with("--no-") || option == "--fast" || option == "--print-screen";
            // One flag in eight is given a value all the same, so that the program also meets a
            // word it did not expect.
            if (is_flag && random() % 8 != 0) continue;
            // First one of three lists is picked, then a word from it, so the five file names
            // together come as often as the eight texts.
            arguments.push_back(pick(random, pick(random, std::array{numbers, texts, files})));
        }
        SCOPED_TRACE(testing::PrintToString(arguments));
        const test::Outcome outcome = test::run(short_run(program, arguments), in_dir);
        EXPECT_THAT(outcome.status, testing::AnyOf(0, 1, 2)) << outcome.err;
        EXPECT_TRUE(outcome.status == 0 || !outcome.err.empty());
    }
    // None of the options names an output, so the inputs must come through the twelve runs byte
    // for byte.
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(test::read_bytes(dir.path(files[i])), contents[i]) << files[i];
    }
}

TEST_P(EveryProgram, RefusesWhatItDoesNotTake) {
    std::vector<std::pair<Command, std::string>> cases = {
        {{"-x"}, "unknown option -x (try --help)"},
        {{"game.prg"}, "unknown option game.prg (try --help)"},
        {{"--type"}, "--type needs a value"},
    };
    if (program.is_panel()) {
        cases.push_back({{"--width", "abc"}, "invalid --width 'abc' (want 1..16384)"});
        cases.push_back({{"--width", "-1"}, "invalid --width '-1' (want 1..16384)"});
        cases.push_back({{"--height", "0"}, "invalid --height '0' (want 1..16384)"});
        cases.push_back({{"--height", "16385"}, "invalid --height '16385' (want 1..16384)"});
        cases.push_back({{"--width"}, "--width needs a value"});
    } else {
        // One case each for no number, a missing height, zero, a minus sign, and a height that
        // fits an int but exceeds the limit.
        for (const char* size : {"x", "5x", "0x0", "-5x600", "800x2000000000"}) {
            cases.push_back(
                {{"--size", size},
                 base::format("invalid --size '%s' (want WxH, 1x1..16384x16384)", size)});
        }
        cases.push_back({{"--size"}, "--size needs a value"});
    }
    for (const auto& [arguments, message] : cases) {
        // Behind a run that would end by itself.
        Command command = short_run(program);
        // The arguments go last so that a lone --type has nothing after it. In front of the
        // ending, it would have the ending's first word to take for its value.
        command.insert(command.end(), arguments.begin(), arguments.end());
        const test::Outcome outcome = test::run(command, in_dir);
        EXPECT_EQ(outcome.status, 2) << message;
        EXPECT_EQ(outcome.err, message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
}

/// Each option of `program` that reads a file, with "file" for its name, and the file's path.
std::vector<std::pair<Command, std::string>> file_options_of(const Program& program) {
    std::vector<std::pair<Command, std::string>> options = {{{"--rom", "file"}, "file"}};
    const auto add = [&](const Command& option) { options.push_back({option, "file"}); };
    const std::string_view machine = program.machine;
    add(program.is_panel() ? Command{"--disk", "file"} : Command{"--media", "file"});
    if (program.kind == Kind::second_generation) {
        add({"--rom-basic", "file"});
        add({"--wrap-vdk", "file", "out.vdk"});
    }
    if (machine == "c64") {
        for (const char* rom : {"--basic", "--kernal", "--chargen"}) add({rom, "file"});
    }
    // This option takes no name. The program looks for the file itself, below the folder it runs
    // in, so the pair gives the path where the tests must put it.
    if (machine == "zx81") options.push_back({{"--open81"}, "rom/open81.rom"});
    return options;
}

// A plain open of a FIFO for reading blocks until a writer comes, and opening a socket's path
// fails with another error than a missing file does. Equal outcomes show that neither difference
// gets through to the user.
TEST_P(EveryProgram, NeitherWaitsForAFifoNorReadsASocket) {
    // A FIFO that nobody writes is an empty file, and a socket a file that is not there. Each lies
    // in a folder of its own under the same name, so that what the runs say can be compared whole.
    for (const auto& [option, file] : file_options_of(program)) {
        SCOPED_TRACE(testing::PrintToString(option));
        const test::TempDir folders;
        folders.write("empty/" + file, "");
        test::make_fifo(folders.path("fifo/" + file));
        // Just the parent folder is made. For rom/open81.rom that is missing/rom, so it is the
        // file that is absent and not the way to it.
        std::filesystem::create_directories(
            std::filesystem::path(folders.path("missing/" + file)).parent_path());
        test::make_socket(folders.path("socket/" + file));

        const auto run = [&](const char* folder) {
            const test::Outcome outcome =
                test::run(short_run(program, option), {folders.path(folder)});
            return std::tuple(outcome.status, outcome.out, outcome.err);
        };
        EXPECT_EQ(run("fifo"), run("empty"));
        EXPECT_EQ(run("socket"), run("missing"));
    }
}

TEST_P(EveryProgram, RefusesAnEndlessFileForItsLength) {
    // It is read only as far as the most that its option takes, and so refused for its length,
    // not because it cannot be read.
    for (const auto& [option, file] : file_options_of(program)) {
        SCOPED_TRACE(testing::PrintToString(option));
        const test::TempDir folder;
        std::filesystem::create_directories(std::filesystem::path(folder.path(file)).parent_path());
        std::filesystem::create_symlink("/dev/zero", folder.path(file));
        const test::Outcome outcome = test::run(short_run(program, option), {folder.path()});
        // A refused file may end the run with 2 or be reported while the run goes on to 0, so both
        // statuses pass, but silence does not.
        EXPECT_THAT(outcome.status, testing::AnyOf(0, 2));
        EXPECT_THAT(outcome.err, testing::AllOf(testing::Not(testing::IsEmpty()),
                                                testing::Not(testing::HasSubstr("cannot"))));
    }
}

TEST_P(EveryProgram, DrawsAtAnySize) {
    constexpr std::pair<int, int> kSizes[] = {{1, 1},    {17, 17},  {16384, 1},
                                              {2, 4320}, {97, 131}, {7680, 4320}};
    for (const auto& [width, height] : kSizes) {
        const test::Outcome outcome = test::run(short_run(program, sized(program, width, height)));
        EXPECT_EQ(outcome.status, 0) << width << "x" << height << "\n" << outcome.err;
    }
}

TEST_P(EveryRunLoop, SaysWhyAnOutputCannotBeWritten) {
    // Each family's own outputs meet a missing folder and a full disk in its own tests.
    const std::string is_a_folder = std::string(": ") + std::strerror(EISDIR) + "\n";
    // A folder with the name of the picture makes the open for writing fail with EISDIR, whoever
    // runs the test, whereas root would get past a permission bit.
    std::filesystem::create_directory(dir.path("folder.png"));
    const struct {
        Command arguments;
        int status;
        std::string err;
    } kOutputs[] = {
        {{"--screenshot", "folder.png"}, 1, "cannot write screenshot folder.png" + is_a_folder},
        {{"--shot", "."}, 1, "cannot write screenshot ." + is_a_folder},
        {{"--wrap-vdk", "/dev/null", "."}, 2, "cannot write ." + is_a_folder},
    };
    for (const auto& [arguments, status, err] : kOutputs) {
        if (arguments[0] == "--shot" && program.is_panel()) continue;
        if (arguments[0] == "--wrap-vdk" && program.kind != Kind::second_generation) continue;
        SCOPED_TRACE(testing::PrintToString(arguments));
        const test::Outcome outcome =
            test::run(test::deskpiece(program.machine, arguments), in_dir);
        EXPECT_EQ(outcome.status, status);
        EXPECT_THAT(outcome.err, testing::EndsWith(err));
    }
}

TEST_P(EveryRunLoop, SaysWhyAWindowTooLargeForAPictureHasNone) {
    // The desktop may make a window wider than any back buffer; then it may make it narrower.
    const test::Desktop desktop;
    // For a panel, 99999999 ms is more than 27 hours, so the picture is not due before the signal,
    // and what is written comes from the way the run ends.
    const Command run = program.is_panel()
                            ? Command{"--screenshot-after-ms", "99999999", "--screenshot", "a.png"}
                            : Command{"--frames", "99999999", "--screenshot", "a.png"};
    for (const std::string last_width : {"16385", "16384"}) {
        SCOPED_TRACE(last_width);
        std::filesystem::remove(dir.path("a.png"));
        test::Process process(test::deskpiece(program.machine, run), desktop.launch(dir.path()));
        const std::string window = desktop.find_window("Curioboard system widget");
        // Both rounds first go to 16385, beyond the limit by one. The last step then keeps that
        // width or returns to 16384, and lowers the height from 100 to 90, which the picture must
        // show.
        desktop.xdotool({"windowsize", "--sync", window, "16385", "100", "sleep", "0.1",
                         "windowsize", "--sync", window, last_width, "90", "sleep", "0.3"});
        process.signal(SIGTERM);
        const test::Outcome outcome = process.wait();
        if (last_width == "16385") {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_THAT(outcome.err, testing::EndsWith("screenshot window has invalid size\n"));
            EXPECT_FALSE(std::filesystem::exists(dir.path("a.png")));
        } else {
            ASSERT_EQ(outcome.status, 0) << outcome.err;
            const ScreenFrame picture = test::read_png(dir.path("a.png"));
            EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(16384, 90));
        }
    }
}

TEST(Log, ThatCannotBeReadIsRefusedAndLeftAlone) {
    // Only writable: as the superuser, the program runs as nobody, to whom the file is so.
    const test::TempDir dir;
    const std::string log = dir.write("log.csv", "someone else's\n");
    std::filesystem::permissions(log, std::filesystem::perms::others_write);
    // Others need to pass through the folder to reach the file; otherwise the refusal would come
    // from the folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    Command command = test::deskpiece("msx1", {"--logging", log, "--screenshot-after-ms", "20"});
    // Root is not held back by permission bits and would read the log, so the identity is dropped
    // first.
    if (geteuid() == 0) {
        command.insert(command.begin(),
                       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const test::Outcome outcome = test::run(command);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "error: cannot read logging file " + log + ": " + std::strerror(EACCES) + "\n");
    EXPECT_EQ(test::read_text(log), "someone else's\n");
}

/// An xdotool script of clicks, drags and keys that favours the row of buttons. It has neither
/// Escape nor q, which would end the run.
Command random_input(std::mt19937& random, int width, int height) {
    const Command keys = {"a",   "Z",      "7",  "Return", "BackSpace", "space", "quotedbl",
                          "Tab", "ctrl+c", "F5", "Left",   "Delete",    "grave", "eacute"};
    Command script;
    const auto add = [&](const Command& more) {
        script.insert(script.end(), more.begin(), more.end());
    };
    for (int i = 0; i < 150; ++i) {
        // Half of the rows fall in a band near the bottom: for a height of 500, from 426 to 485. A
        // height below 74 could give a negative row.
        const int y = random() % 2 ? height - 15 - random() % 60 : random() % height;
        add({"mousemove", std::to_string(random() % width), std::to_string(y)});
        // Three of the six outcomes are clicks. Press and release are drawn apart, so a button can
        // stay down over several moves, which makes a drag.
        switch (random() % 6) {
        case 0: add({"mousedown", "1"}); break;
        case 1: add({"mouseup", "1"}); break;
        case 2: add({"key", "--delay", "2", pick(random, keys)}); break;
        default:
            // Button 1 comes in three cases of four and once in five of the rest, 80 percent
            // together; buttons 2 to 5 share the other 20, with 4 and 5 being the wheel in X.
            add({"click", "--delay", "2", random() % 4 ? "1" : std::to_string(1 + random() % 5)});
        }
    }
    return script;
}

TEST_P(EveryProgram, SurvivesRandomClicksAndKeys) {
    std::mt19937 random = random_for(program);
    const test::Desktop desktop;
    test::Launch launch = desktop.launch();
    launch.environment.push_back("DESKPIECE_ROM=" +
                                 dir.write("rom", test::random_bytes(random, 4096)));
    launch.environment.push_back("DESKPIECE_DISK=" +
                                 dir.write("disk", test::random_bytes(random, 5120)));

    test::Process process(test::deskpiece(program.machine, sized(program, 700, 500)), launch);
    const std::string window = desktop.find_window("Curioboard system widget");
    desktop.xdotool(random_input(random, 700, 500));
    // After the step through a single pixel, the second script is made for 300 by 900, the size
    // the window then has, so its row of buttons is aimed at anew.
    desktop.xdotool(
        {"windowsize", window, "1", "1", "sleep", "0.05", "windowsize", window, "300", "900"});
    desktop.xdotool(random_input(random, 300, 900));
    desktop.xdotool({"sleep", "0.1"});

    // A signal ends the run, since the scripts hold no key that would; status 0 shows that the
    // program got this far and left in good order.
    process.signal(SIGINT);
    const test::Outcome outcome = process.wait();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

}  // namespace
}  // namespace family
