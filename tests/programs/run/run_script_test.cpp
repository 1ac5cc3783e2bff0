// scripts/run, started from a folder of the user's: the files that it is given are theirs.
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/process/process.h"

namespace {

namespace fs = std::filesystem;
using test::Command;

/// A checkout with the real script in it, whose setup and build do nothing and whose programs say
/// what they were given: their name, where they run and their arguments, a line each, and then the
/// ROM that the environment names.
struct Checkout {
    test::TempDir dir;

    Checkout() {
        fs::create_directories(dir.path("scripts"));
        fs::create_symlink(test::source_dir() + "/scripts/run", dir.path("scripts/run"));
        executable("scripts/setup", "#!/bin/sh\n");
        executable("scripts/build", "#!/bin/sh\n");
        for (const char* machine : {"c64", "spectrum48k"}) {
            executable(std::string("build/release/bin/deskpiece-") + machine,
                       "#!/bin/sh\nbasename \"$0\"\npwd\nprintf '%s\\n' \"$@\"\n"
                       "echo \"${DESKPIECE_ROM-no ROM}\"\n");
        }
    }
    void executable(const std::string& name, const std::string& text) const {
        fs::permissions(dir.write(name, text), fs::perms::owner_exec, fs::perm_options::add);
    }
    std::string run() const { return dir.path("scripts/run"); }
};

std::string lines(const Command& words) {
    std::string text;
    for (const std::string& word : words) text += word + "\n";
    return text;
}

TEST(RunScript, TakesTheFilesThatItIsGivenFromTheFolderThatItStartedIn) {
    const Checkout checkout;
    const test::TempDir folder;
    const std::string here = folder.path() + "/";
    const struct {
        Command arguments;
        Command given;
        const char* rom_variable = nullptr;
        const char* program = "deskpiece-c64";
    } cases[] = {
        {{"--screenshot", "a.png", "--frames", "5"},
         {"--screenshot", here + "a.png", "--frames", "5"}},
        {{"--screenshot=shots/a.png", "--shot", "b.png"},
         {"--screenshot=" + here + "shots/a.png", "--shot", here + "b.png"}},
        {{"spectrum48k", "--rom", "a.rom", "--rom", "/b.rom", "--rom", ""},
         {"--rom", here + "a.rom", "--rom", "/b.rom", "--rom", ""},
         nullptr,
         "deskpiece-spectrum48k"},
        // An option where a file should be is left for the program to refuse.
        {{"--rom", "--power"}, {"--rom", "--power"}},
        {{"--power"}, {"--power"}, "roms/a.rom"},
    };
    for (const auto& [arguments, given, rom_variable, program] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        Command command = arguments;
        command.insert(command.begin(), checkout.run());
        test::Launch launch{.directory = folder.path()};
        if (rom_variable) {
            launch.environment.push_back(std::string("DESKPIECE_ROM=") + rom_variable);
        }
        const test::Outcome outcome = test::run(command, launch);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::string rom = rom_variable ? here + rom_variable : "no ROM";
        EXPECT_EQ(outcome.out, lines({program, checkout.dir.path()}) + lines(given) + rom + "\n");
    }
}

}  // namespace
