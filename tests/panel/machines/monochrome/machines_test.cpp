// What the TRS-80 and the ZX81 do alike, tried on both.
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "panel/machines/trs80/machine.h"
#include "panel/machines/zx81/machine.h"
#include "tests/support/files.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using trs80::Trs80Machine;
using zx81::Zx81Machine;

bool load_program(Trs80Machine& m, const std::string& path, std::string& err) {
    return m.load_cmd_file(path, err);
}
bool load_program(Zx81Machine& m, const std::string& path, std::string& err) {
    return m.load_p_file(path, err);
}

template <class Machine>
class Monochrome : public testing::Test {
protected:
    Machine machine;
    test::TempDir dir;
    std::string err;

    void type(std::string_view text) {
        for (const char c : text) {
            for (const bool down : {true, false}) {
                machine.set_key_ascii(c, down);
                machine.run_frame();
            }
        }
    }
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

    m.power_off();
    ASSERT_TRUE(m.insert_disk_file(this->dir.write("a.dsk", std::string(256, '*')), this->err));
    this->boot();
    const int shown = std::same_as<TypeParam, Trs80Machine> ? 48 : 30;
    EXPECT_EQ(std::ranges::count(m.screen_text(), '*'), shown);
}

TYPED_TEST(Monochrome, TheDemoEchoesEveryKeyAndWrapsToTheTop) {
    this->boot();
    this->type("THE QUICK BROWN FOX\njumps over the lazy dog.\r1234567890~");
    EXPECT_THAT(this->machine.screen_text(),
                ContainsRegex("BELOW: +\nTHE QUICK BROWN FOX +\nJUMPS OVER THE LAZY DOG\\. +\n"
                              "1234567890 +\n"));
    this->type(std::string(24, '\n') + "top");
    EXPECT_THAT(this->machine.screen_text(), testing::StartsWith("TOPKPIECE"));
}

TYPED_TEST(Monochrome, TheDemosSpinnerTurns) {
    this->boot();
    std::string turn;
    while (turn.size() < 9) {
        this->machine.run_cycles(1000);
        const char now = this->machine.screen()[0].back().ch;
        if (!turn.ends_with(now)) turn += now;
        ASSERT_LT(this->machine.cpu.cycles, 1'000'000u);
    }
    const bool trs80 = std::same_as<TypeParam, Trs80Machine>;
    EXPECT_THAT(turn, HasSubstr(trs80 ? "-\\|/-" : "-\\|-"));
}

TYPED_TEST(Monochrome, RomsGoInOnlyWhileOffAndOnlyWhole) {
    auto& m = this->machine;
    const auto refusal = [&](const std::string& path) {
        return m.insert_rom_file(path, this->err) ? "accepted" : this->err;
    };
    const std::string good = this->dir.write("good.rom", Bytes(300, 0x76));
    EXPECT_EQ(refusal(this->dir.path("none")), "cannot open " + this->dir.path("none"));
    EXPECT_EQ(refusal(this->dir.path()), "cannot open " + this->dir.path());
    EXPECT_EQ(refusal(this->dir.write("huge", Bytes((1 << 20) + 1))), "file too large");
    EXPECT_THAT(refusal(this->dir.write("empty", "")), HasSubstr("none bundled"));
    EXPECT_TRUE(m.demo);

    EXPECT_EQ(refusal(good), "accepted");
    EXPECT_EQ(m.status, "ROM inserted: " + good);
    EXPECT_EQ(m.read_mem(299), 0x76);
    EXPECT_EQ(m.read_mem(300), 0xFF);
    m.power_on();
    EXPECT_EQ(m.status, "running user ROM");
    EXPECT_EQ(refusal(good), "power off before inserting a ROM");
    EXPECT_FALSE(load_program(m, good, this->err));
    EXPECT_THAT(this->err, testing::StartsWith("power off before loading a "));

    m.use_demo_firmware();
    this->boot();
    EXPECT_THAT(m.screen_text(), HasSubstr("NO ROM INSIDE"));
}

TYPED_TEST(Monochrome, SurvivesRandomRoms) {
    auto& m = this->machine;
    std::mt19937 random(81);
    for (const int ram_kb : {1, 3, 16, 17, 48, INT_MAX}) {
        m.power_off();
        m.ram_kb = ram_kb;
        ASSERT_TRUE(m.insert_rom_bytes(test::random_bytes(random, 8192), "noise", this->err));
        ASSERT_TRUE(m.insert_demo_disk(this->err));
        m.power_on();
        m.ram = test::random_bytes(random, m.ram.size());
        // Left to itself, noise halts or loops within a few hundred instructions.
        for (int start = 0; start < 1000; ++start) {
            m.cpu.pc = random();
            m.cpu.halted = false;
            start % 100 ? m.run_cycles(500) : m.run_frame();
        }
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
        const u16 sector_size = 128 << round % 4;
        image[14] = base::low_byte(sector_size);
        image[15] = base::high_byte(sector_size);
        image[8 + random() % 10] = random() % 3;
        m.disk.load_bytes(image, "mutated");
        m.reset();
        for (int command = 0; command < 12; ++command) {
            m.write_port(kTrack, random() % 3);
            m.write_port(kSector, random() % 12);
            m.write_port(kCommand, random() & (command % 2 ? 0xA1 : 0xFF));
            const unsigned reads_in_three = random() % 4;
            for (int i = random() % 1500; i > 0; --i) {
                random() % 3 < reads_in_three ? void(m.read_port(kData)) : m.write_port(kData, i);
            }
        }
        if (m.disk.loaded && m.disk.dirty) sector_sizes_written.insert(m.disk.sector_size);
    }
    EXPECT_THAT(sector_sizes_written, testing::ElementsAre(128, 256, 512, 1024));
}

TYPED_TEST(Monochrome, SurvivesMutatedProgramFiles) {
    std::mt19937 random(80);
    Bytes sound;
    for (const u8 length : {6, 2, 0, 1, 3}) {
        sound.insert(sound.end(), {1, length, 0xFE, 0xFF});
        sound.resize(sound.size() + u8(length - 2), 1);
    }
    int accepted = 0;
    for (int round = 0; round < 120; ++round) {
        Bytes file = sound;
        for (int i = 0; i < 4; ++i) file[random() % (i < 2 ? 16 : file.size())] = random();
        file.resize(random() % (round % 8 ? 600 : 40'000), 1);
        this->machine.ram_kb = std::array{1, 32, INT_MAX}[round % 3];
        this->err.clear();
        const bool loaded = load_program(this->machine, this->dir.write("p", file), this->err);
        ASSERT_EQ(loaded, this->err.empty()) << round;
        accepted += loaded;
    }
    EXPECT_THAT(accepted, testing::AllOf(testing::Gt(0), testing::Lt(120)));
}

}  // namespace
