/*
 * Checks the ROM, RAM and cycle handling that a machine inherits from device::Machine, on a toy
 * with four bytes of ROM, two of BASIC and a processor that does nothing but count cycles. Each
 * test gets a fresh toy and works inside a temporary directory, so relative paths such as
 * rom/os.rom find what the test wrote there. A refused ROM gives false and a message in err, while
 * the power and RAM controls report through status.
 */
#include "panel/machines/device/machine.h"

#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <optional>

#include "tests/support/files.h"

namespace {

using testing::ElementsAre;

constexpr device::Model kModel{
    .program = "deskpiece-toy",
    .disk_tag = "TOY",
    .ram_kb = 64,
    .other_ram_kb = 16,
    .rom_size_message = "wrong size",
    .free_firmware = {.file = "os.rom",
                      .basic_file = "basic.rom",
                      .name = "Free OS",
                      .not_found = "not found"},
    .demo = device::kDemoPattern,
};

struct Toy : device::Machine<Toy> {
    struct {
        u64 cycles = 0;
        void step() { cycles += 7; }
    } cpu;
    std::array<u8, 4> rom;
    std::array<u8, 2> basic;

    // The base is constructed before these arrays, so it is told of them here in the body; their
    // sizes become the limits for ROM and BASIC images.
    Toy() : Machine(kModel) { fit_rom_areas(rom, basic); }
    void reset() { cpu.cycles = 0; }
};

class DeviceMachine : public testing::Test {
protected:
    test::TempDir directory;
    // Declared after the directory, so it is entered once that exists and left before it goes.
    test::WorkingDirectory inside{directory.path()};
    Toy toy;
    std::string err;
};

TEST_F(DeviceMachine, AShortRomReplacesTheWholeOfALongerOne) {
    EXPECT_FALSE(toy.demo);
    EXPECT_EQ(toy.rom_name, "none");
    ASSERT_TRUE(toy.insert_rom_bytes(Bytes{1, 2, 3, 4}, "long", err));
    directory.write("short", Bytes{9});
    ASSERT_TRUE(toy.insert_rom_file("short", err));
    // The unused tail is filled with $FF, so none of 2, 3, 4 survives from the longer ROM.
    EXPECT_THAT(toy.rom, ElementsAre(9, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(toy.status, "ROM inserted: short");
    toy.power_on();
    EXPECT_EQ(toy.status, "running short");
}

TEST_F(DeviceMachine, ARefusedRomLeavesTheOldOne) {
    ASSERT_TRUE(toy.insert_rom_bytes(Bytes{1, 2, 3, 4}, "old", err));
    const auto refusal = [&](const std::string& path) {
        return toy.insert_rom_file(path, err) ? "accepted" : err;
    };
    EXPECT_EQ(refusal(directory.write("empty", Bytes{})), "wrong size");
    EXPECT_EQ(refusal(directory.write("large", Bytes(5))), "wrong size");
    EXPECT_EQ(refusal("missing"), "cannot open missing");
    toy.power_on();
    // Four bytes would fit, so the power is the only ground for refusal.
    EXPECT_EQ(refusal(directory.write("good", Bytes(4))), "power off before inserting a ROM");
    EXPECT_THAT(toy.rom, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(toy.rom_name, "old");
}

TEST_F(DeviceMachine, TheFreeRomBringsItsBasicWhenThatFits) {
    directory.write("rom/os.rom", Bytes{1, 2});
    directory.write("rom/basic.rom", Bytes{3, 4, 5});
    ASSERT_TRUE(toy.use_bundled_rom(err));
    EXPECT_EQ(toy.rom_name, "Free OS");
    EXPECT_THAT(toy.rom, ElementsAre(1, 2, 0xFF, 0xFF));
    // Three bytes exceed the two of the BASIC area, which stays blank, yet the system ROM still
    // goes in.
    EXPECT_THAT(toy.basic, ElementsAre(0xFF, 0xFF));

    directory.write("rom/basic.rom", Bytes{3});
    ASSERT_TRUE(toy.use_bundled_rom(err));
    EXPECT_THAT(toy.basic, ElementsAre(3, 0xFF));
}

TEST_F(DeviceMachine, ABadFreeRomIsPassedOverLikeAMissingOne) {
    const struct {
        // Empty means no file at all, which differs from a file of size 0.
        std::optional<std::size_t> size;  ///< of rom/os.rom, if there is one
        std::string err;
    } kCases[] = {
        {std::nullopt, "not found"},
        {0, "rom/os.rom is empty; using demo pattern"},
        {5, "rom/os.rom is too large (more than 4 bytes); using demo pattern"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.err);
        std::filesystem::remove("rom/os.rom");
        if (row.size) directory.write("rom/os.rom", Bytes(*row.size));
        Toy machine;
        // With an old ROM in place, the $FF below shows that falling back to the demo wiped it.
        ASSERT_TRUE(machine.insert_rom_bytes(Bytes{1}, "old", err));
        EXPECT_FALSE(machine.use_bundled_rom(err));
        EXPECT_EQ(err, row.err);
        EXPECT_EQ(machine.rom_name, "built-in demo pattern (ours)");
        EXPECT_EQ(machine.rom[0], 0xFF);
        machine.power_on();
        EXPECT_EQ(machine.status, "demo pattern");
    }
}

TEST_F(DeviceMachine, TheRamButtonSwitchesBetweenTwoSizesWhileOff) {
    toy.cycle_ram();
    EXPECT_EQ(toy.status, "RAM 16K");
    // Back to 64K, the size that the refused third press must leave alone.
    toy.cycle_ram();
    toy.power_on();
    toy.cycle_ram();
    EXPECT_EQ(toy.status, "power off to change RAM");
    EXPECT_EQ(toy.ram_kb, 64);
}

TEST_F(DeviceMachine, AnOvershootIsNotTakenOffTheNextBudget) {
    // At 7 cycles a step, a budget of 8 takes two steps, to 14, and the 7 after it one more, to
    // 21.
    toy.run_cycles(8);
    toy.run_cycles(7);
    EXPECT_EQ(toy.cpu.cycles, 21u);
}

}  // namespace
