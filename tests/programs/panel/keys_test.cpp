// Keys as a user gives them in a real window, through the X server: held until the keyboard
// repeats them, let go elsewhere, with no key on the machine, and while it is off.
#include <gmock/gmock.h>

#include "base/assembler.h"
#include "tests/support/pc_key_printer.h"
#include "tests/support/process/desktop.h"

namespace {

using test::Command;
using testing::ContainsRegex;

/// A Spectrum ROM that steps the border's colour on to the next each time a key goes down.
constexpr void border_stepper(base::Assembler& a) {
    a(0xF3);        // di
    a(0x06, 0x00);  // ld   b,0
    a.label("up");
    a(0xAF);                // xor  a
    a(0xDB, 0xFE);          // in   a,($FE): every half-row at once
    a(0x2F);                // cpl
    a(0xE6, 0x1F);          // and  $1F
    a(0x28, a.rel8("up"));  // jr   z,up
    a(0x04);                // inc  b
    a(0x78);                // ld   a,b
    a(0xE6, 0x07);          // and  7
    a(0xD3, 0xFE);          // out  ($FE),a
    a.label("down");
    a(0xAF);                  // xor  a
    a(0xDB, 0xFE);            // in   a,($FE)
    a(0x2F);                  // cpl
    a(0xE6, 0x1F);            // and  $1F
    a(0x20, a.rel8("down"));  // jr   nz,down
    a(0x18, a.rel8("up"));    // jr   up
}

/// One panel program on the desktop, with what it shows in its dump once typed at.
struct Panel {
    const char* machine;
    Command arguments;
    const char* shows_ab1;  ///< after a held a, then b and 1
};

class Keys : public testing::Test {
protected:
    void SetUp() override {
        dir.write("printer.rom", base::assemble<test::pc::scan_code_printer>());
        dir.write("stepper.rom", base::assemble<border_stepper>());
    }

    /// Starts `panel`, has xdotool do each of `keys` in turn over its window, ends it with Escape,
    /// and gives its dump. A command can type only at its end, for xdotool types all the words
    /// after "type".
    std::string typed(const Panel& panel, const std::vector<Command>& keys) {
        Command arguments = panel.arguments;
        arguments.push_back("--print-screen");
        test::Process program(test::deskpiece(panel.machine, arguments),
                              desktop.launch(dir.path()));
        desktop.find_window("^DESKPIECE");
        if (panel.machine == std::string_view("ibmpc5150")) {
            // Keys that come before the keyboard's reset are gone with it.
            EXPECT_TRUE(test::eventually(
                [&] { return desktop.screen().at(550, 520) == test::pc::kReadyGreen; }));
        }
        desktop.xdotool({"mousemove", "500", "300"});
        for (const Command& each : keys) desktop.xdotool(each);
        desktop.xdotool({"key", "Escape"});
        const test::Outcome outcome = program.wait();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    }

    test::TempDir dir;
    test::Desktop desktop;
};

const Panel kSkeleton{"apple-iigs", {"--demo"}, "TYPE TO ECHO: *\nab1 "};
const Panel kTrs80{"trs80", {}, "\nab1 "};

// The window repeats a held key as presses, about seventeen a second, and lets it go once.
TEST_F(Keys, AHeldKeyIsOneStrokeAndTheNextFollowsAtOnce) {
    const Panel kPanels[] = {
        kSkeleton,
        kTrs80,
        {"spectrum48k", {"--rom", "stepper.rom"}, "border=3 "},
        {"ibmpc5150", {"--rom", "printer.rom"}, "\n1E 9E 30 B0 02 82 *\n"},
    };
    for (const Panel& panel : kPanels) {
        EXPECT_THAT(typed(panel, {{"keydown", "a", "sleep", "2", "keyup", "a", "type", "b1"},
                                  {"sleep", "1"}}),
                    ContainsRegex(panel.shows_ab1))
            << panel.machine;
    }
}

// Without a window manager the keyboard follows the pointer: out of the window, or away with the
// window itself. A keypad key comes up under another code once Num Lock has changed. Each step is
// a command of its own: after a search, xdotool would send the key to the window itself.
TEST_F(Keys, AKeyLetGoElsewhereGoesUpAtOnce) {
    const struct {
        const char* how;
        std::vector<Command> steps;
        const char* shows;
    } kWays[] = {
        {"the pointer left",
         {{"keydown", "a", "sleep", "0.5", "mousemove", "1300", "900"},
          {"keyup", "a", "mousemove", "500", "300"}},
         "\nab1 "},
        {"the window was unmapped",
         {{"keydown", "a", "sleep", "0.5"},
          {"search", "--name", "^DESKPIECE", "windowunmap", "--sync"},
          {"keyup", "a"},
          {"search", "--name", "^DESKPIECE", "windowmap", "--sync"},
          {"mousemove", "500", "300"}},
         "\nab1 "},
        {"Num Lock changed",
         {{"key", "Num_Lock", "keydown", "KP_1", "sleep", "0.5", "key", "Num_Lock", "keyup",
           "KP_1"}},
         "\n1b1 "},
    };
    for (const auto& way : kWays) {
        std::vector<Command> steps = way.steps;
        steps.insert(steps.end(), {{"type", "b1"}, {"sleep", "1"}});
        EXPECT_THAT(typed(kTrs80, steps), ContainsRegex(way.shows)) << way.how;
    }
}

// For a character that the layout lacks, xdotool lends a key, and often takes it back before its
// release is read.
TEST_F(Keys, ACharacterWithNoKeyOnTheMachineGoesByAtOnce) {
    for (const auto& [panel, shows] :
         {std::pair(kSkeleton, "TYPE TO ECHO: *\nxy "), std::pair(kTrs80, "\nxy ")}) {
        EXPECT_THAT(typed(panel, {{"type", "x\u00A3\u00E9y"}, {"sleep", "1"}}),
                    ContainsRegex(shows))
            << panel.machine;
    }
}

TEST_F(Keys, KeysTypedWhileOffAreNotKept) {
    const Panel off{"apple-iigs", {"--demo", "--no-power"}, ""};
    const std::string dump = typed(off, {{"type", "xyz"},
                                         {"sleep", "0.3", "mousemove", "120", "740", "click", "1",
                                          "sleep", "0.5", "mousemove", "500", "300", "type", "q"},
                                         {"sleep", "0.5"}});
    EXPECT_THAT(dump, ContainsRegex("TYPE TO ECHO: *\nq "));
}

}  // namespace
