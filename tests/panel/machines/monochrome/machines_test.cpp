// What the TRS-80 and the ZX81 do alike, tried on both.
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "panel/machines/trs80/machine.h"
#include "panel/machines/zx81/machine.h"
#include "tests/support/files.h"
#include "tests/support/keys/keyboard_user.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using trs80::Trs80Machine;
using zx81::Zx81Machine;

// The two overloads give the typed tests one name for loading a program, though each machine has
// its own file format and method.
bool load_program(Trs80Machine& m, const std::string& path, std::string& err) {
    return m.load_cmd_file(path, err);
}
bool load_program(Zx81Machine& m, const std::string& path, std::string& err) {
    return m.load_p_file(path, err);
}

template <class Machine>
class Monochrome : public testing::Test {
protected:
    // Lets code shared by both machines choose a value or skip a step at compile time.
    static constexpr bool kTrs80 = std::same_as<Machine, Trs80Machine>;
    /// As their programs run them.
    static constexpr double kFrameStep = kTrs80 ? 1.0 / 60 : 0.02;

    Machine machine;
    test::TempDir dir;
    std::string err;

    // A failed ASSERT leaves only this helper, so the calling test carries on and reports its own
    // mismatch as well.
    void type(std::string_view text, const test::Typist& typist = test::kTypists[0]) {
        ASSERT_TRUE(test::type_into(machine, text, typist, kFrameStep)) << typist.name;
    }
    /// The rows below the demo's banner, without the blanks at their ends, up to the last that
    /// shows anything.
    std::vector<std::string> echoed() const {
        // Needs the demo's banner on the screen, because the row holding "BELOW:" is collected
        // first and then erased. Rows are found by the newline that ends each of them, the last
        // included.
        const std::string text = machine.screen_text();
        std::vector<std::string> rows;
        for (std::size_t start = text.find("BELOW:"), end;
             (end = text.find('\n', start)) != text.npos; start = end + 1) {
            const std::string row = text.substr(start, end - start);
            // For a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, which
            // leaves an empty string.
            rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        }
        rows.erase(rows.begin());
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    // Two frames are enough for the demo to have drawn the banner that the tests look for.
    void boot() {
        machine.power_on();
        for (int i = 0; i < 2; ++i) machine.run_frame();
    }
};
using Machines = testing::Types<Trs80Machine, Zx81Machine>;
TYPED_TEST_SUITE(Monochrome, Machines);

TYPED_TEST(Monochrome, TheDemoReadsTheDiskOrSaysThatThereIsNone) {
    auto& m = this->machine;
    this->boot();
    EXPECT_EQ(m.status, "running demo firmware");
    EXPECT_THAT(m.screen_text(), ContainsRegex("\nDISK: NONE INSERTED +\nTYPE - KEYS ECHO BELOW:"));

    // The disk goes in while the machine is off, and the demo is then started afresh so that it
    // looks at the drive again.
    m.power_off();
    ASSERT_TRUE(m.insert_disk_file(this->dir.write("a.dsk", std::string(256, '*')), this->err));
    this->boot();
    // The file holds 256 stars, but the demo shows only its beginning, less of it on the ZX81.
    const int shown = std::same_as<TypeParam, Trs80Machine> ? 48 : 30;
    EXPECT_EQ(std::ranges::count(m.screen_text(), '*'), shown);
}

// Each time straight from power-on, when the demo has yet to look at the keyboard.
TYPED_TEST(Monochrome, TheDemoEchoesEveryKeyAsTypedHoweverItComes) {
    // Neither has a key for the tilde, and the ZX81 has no small letters.
    const std::string typed = "Hello 2+2 \"ok\" 1100\n(a=b*c-d/e;f,g.h:i<j>k?)~\n";
    // The tilde is dropped without leaving a gap, and the newline after it adds only a blank row,
    // which echoed trims.
    std::vector<std::string> shown = {"Hello 2+2 \"ok\" 1100", "(a=b*c-d/e;f,g.h:i<j>k?)"};
    if (!this->kTrs80) {
        for (std::string& line : shown) line = base::to_upper(line);
    }
    // Powering on for each pass clears what the pass before had echoed, so every typist is held to
    // the same rows.
    const auto check = [&](const test::Typist& typist, bool fast) {
        this->machine.fast = fast;
        this->machine.power_on();
        this->type(typed, typist);
        EXPECT_EQ(this->echoed(), shown) << typist.name << (fast ? ", fast" : "");
    };
    for (const test::Typist& typist : test::kTypists) check(typist, false);
    check(test::kTypists[0], true);
}

TYPED_TEST(Monochrome, TheDemosScreenWrapsToTheTop) {
    this->boot();
    // TOP replaces the first three letters of the banner and the rest of that row stays, so going
    // past the bottom neither scrolls the screen nor clears its top row.
    this->type(std::string(24, '\n') + "TOP");
    EXPECT_THAT(this->machine.screen_text(), testing::StartsWith("TOPKPIECE"));
}

TYPED_TEST(Monochrome, TheDemosSpinnerTurns) {
    this->boot();
    std::string turn;
    // A turn of four shapes and the return to the first take five characters. The sampling may
    // begin up to three shapes late, so eight changes would do and nine leave one to spare.
    while (turn.size() < 9) {
        this->machine.run_cycles(1000);
        const char now = this->machine.screen()[0].back().ch;
        if (!turn.ends_with(now)) turn += now;
        // Ends the loop if the spinner stands still, as turn would then stop growing.
        ASSERT_LT(this->machine.cpu.cycles, 1'000'000u);
    }
    const bool trs80 = std::same_as<TypeParam, Trs80Machine>;
    EXPECT_THAT(turn, HasSubstr(trs80 ? "-\\|/-" : "-\\|-"));
}

TYPED_TEST(Monochrome, RomsGoInOnlyWhileOffAndOnlyWhole) {
    auto& m = this->machine;
    // Turns each attempt into one string, so that an acceptance and the exact reason for a refusal
    // are compared alike.
    const auto refusal = [&](const std::string& path) {
        return m.insert_rom_file(path, this->err) ? "accepted" : this->err;
    };
    const std::string good = this->dir.write("good.rom", Bytes(300, 0x76));
    EXPECT_EQ(refusal(this->dir.path("none")), "cannot open " + this->dir.path("none"));
    // The directory itself can't be read as a file and must give the same message as a missing
    // one.
    EXPECT_EQ(refusal(this->dir.path()), "cannot open " + this->dir.path());
    // One byte more than 1 MiB.
    EXPECT_EQ(refusal(this->dir.write("huge", Bytes((1 << 20) + 1))), "file too large");
    EXPECT_THAT(refusal(this->dir.write("empty", "")), HasSubstr("none bundled"));
    // None of the refusals so far may have displaced the demo.
    EXPECT_TRUE(m.demo);

    EXPECT_EQ(refusal(good), "accepted");
    EXPECT_EQ(m.status, "ROM inserted: " + good);
    // The ROM's last byte is at 299; addresses past its end read as 0xFF.
    EXPECT_EQ(m.read_mem(299), 0x76);
    EXPECT_EQ(m.read_mem(300), 0xFF);
    m.power_on();
    EXPECT_EQ(m.status, "running user ROM");
    EXPECT_EQ(refusal(good), "power off before inserting a ROM");
    // This file is readable, so the refusal comes from the power being on.
    EXPECT_FALSE(load_program(m, good, this->err));
    EXPECT_THAT(this->err, testing::StartsWith("power off before loading a "));

    m.use_demo_firmware();
    this->boot();
    EXPECT_THAT(m.screen_text(), HasSubstr("NO ROM INSIDE"));
}

TYPED_TEST(Monochrome, SurvivesRandomRoms) {
    auto& m = this->machine;
    // A fixed seed makes a failing run repeat exactly.
    std::mt19937 random(81);
    // The sizes include odd and absurd ones, so the code below takes the real size from m.ram and
    // not from ram_kb.
    for (const int ram_kb : {1, 3, 16, 17, 48, INT_MAX}) {
        m.power_off();
        m.ram_kb = ram_kb;
        ASSERT_TRUE(m.insert_rom_bytes(test::random_bytes(random, 8192), "noise", this->err));
        ASSERT_TRUE(m.insert_demo_disk(this->err));
        m.power_on();
        m.ram = test::random_bytes(random, m.ram.size());
        // Left to itself, noise halts or loops within a few hundred instructions.
        for (int start = 0; start < 1000; ++start) {
            // The random value is cut down to the width of the program counter, so execution may
            // start in ROM, in RAM or where there is neither.
            m.cpu.pc = random();
            m.cpu.halted = false;
            // Starts 0, 100, 200 and so on run a whole frame, ten in all; the others get 500
            // cycles each.
            start % 100 ? m.run_cycles(500) : m.run_frame();
        }
        // Whatever noise is in video memory, each row must give one byte per column and a newline.
        EXPECT_EQ(m.screen_text().size(), m.screen().size() * (m.screen()[0].size() + 1));
    }
}

TYPED_TEST(Monochrome, SurvivesRandomCommandsOnMutatedDisks) {
    constexpr u16 kCommand = std::same_as<TypeParam, Trs80Machine> ? 0xF0 : 0xD0;
    constexpr u16 kTrack = kCommand + 1, kSector = kCommand + 2, kData = kCommand + 3;
    auto& m = this->machine;
    std::mt19937 random(82);
    std::set<int> sector_sizes_written;
    for (int round = 0; round < 60; ++round) {
        Bytes image = vdk_make_demo_image("");
        image[8] = 1 + random() % 4;  // few tracks leave room for larger sectors and a map
        // The shift comes after the remainder, so the rounds go through 128, 256, 512 and 1024.
        const u16 sector_size = 128 << round % 4;
        image[14] = base::low_byte(sector_size);
        image[15] = base::high_byte(sector_size);
        // Written last so that it can also spoil the fields just set: a 1 in byte 15 turns a
        // sector size of 512 into 256.
        image[8 + random() % 10] = random() % 3;
        m.disk.load_bytes(image, "mutated");
        m.reset();
        for (int command = 0; command < 12; ++command) {
            m.write_port(kTrack, random() % 3);
            m.write_port(kSector, random() % 12);
            // Every second command keeps only bits 7, 5 and 0, which leaves eight possible values
            // and makes repeats of the same few commands likely.
            m.write_port(kCommand, random() & (command % 2 ? 0xA1 : 0xFF));
            // Fixes the mix for one command: 0 makes every transfer a write, 3 makes every one a
            // read, and 1 or 2 mix them.
            const unsigned reads_in_three = random() % 4;
            for (int i = random() % 1500; i > 0; --i) {
                random() % 3 < reads_in_three ? void(m.read_port(kData)) : m.write_port(kData, i);
            }
        }
        if (m.disk.loaded && m.disk.dirty) sector_sizes_written.insert(m.disk.sector_size);
    }
    // Guards against a run that tests nothing: at each size some random command must really have
    // changed a disk.
    EXPECT_THAT(sector_sizes_written, testing::ElementsAre(128, 256, 512, 1024));
}

TYPED_TEST(Monochrome, SurvivesMutatedProgramFiles) {
    std::mt19937 random(80);
    Bytes sound;
    // The length counts the two address bytes and wraps at 256, so 6 is followed by 4 data bytes,
    // 0 by 254 and 1 by 255. The address is 0xFFFE, low byte first, so longer data runs past the
    // top of memory.
    for (const u8 length : {6, 2, 0, 1, 3}) {
        sound.insert(sound.end(), {1, length, 0xFE, 0xFF});
        sound.resize(sound.size() + u8(length - 2), 1);
    }
    int accepted = 0;
    for (int round = 0; round < 120; ++round) {
        Bytes file = sound;
        // Two of the four changes fall in the first 16 bytes, which hold the headers of the first
        // three records; the other two may fall anywhere.
        for (int i = 0; i < 4; ++i) file[random() % (i < 2 ? 16 : file.size())] = random();
        // The new length may cut a record short or add trailing ones; every eighth round it may
        // reach almost 40,000 bytes.
        file.resize(random() % (round % 8 ? 600 : 40'000), 1);
        this->machine.ram_kb = std::array{1, 32, INT_MAX}[round % 3];
        this->err.clear();
        const bool loaded = load_program(this->machine, this->dir.write("p", file), this->err);
        // A load must either succeed silently or fail with a reason, which is why err is cleared
        // in each round.
        ASSERT_EQ(loaded, this->err.empty()) << round;
        accepted += loaded;
    }
    // Both outcomes must occur, or the mutations were too harsh or too mild to test anything.
    EXPECT_THAT(accepted, testing::AllOf(testing::Gt(0), testing::Lt(120)));
}

}  // namespace
