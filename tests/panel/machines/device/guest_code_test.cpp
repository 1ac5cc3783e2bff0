// Programs, good and bad, on each of the machines whose devices are in a port space.
#include <gtest/gtest.h>

#include "base/assembler.h"
#include "panel/machines/altair/machine.h"
#include "panel/machines/ibmpc/machine.h"
#include "panel/machines/msx/machine.h"
#include "panel/machines/spectrum/machine.h"
#include "tests/support/files.h"

namespace {

// Both programs fill track 3, sector 3 with 0, $FF, $FE ... and read it back to $8000.

/// The Z80 runs this too.
constexpr void disk_8080(base::Assembler& a) {
    a(0x3E, 3);     // mvi  a,3
    a(0xD3, 0xD0);  // out  track
    a(0xD3, 0xD2);  // out  sector
    a(0xAF);        // xra  a
    a.label("write");
    a(0xD3, 0xD3);             // out  data
    a(0x3D);                   // dcr  a
    a(0xC2, a.le16("write"));  // jnz  write
    a(0x3E, 3);                // mvi  a,3
    a(0xD3, 0xD2);             // out  sector
    a(0x21, a.le16(0x8000));   // lxi  h,$8000
    a.label("read");
    a(0xDB, 0xD3);            // in   data
    a(0x77);                  // mov  m,a
    a(0x2C);                  // inr  l
    a(0xC2, a.le16("read"));  // jnz  read
    a(0x76);                  // hlt
}

constexpr void disk_8088(base::Assembler& a) {
    a.label("start");
    a(0xB0, 3);     // mov  al,3
    a(0xE6, 0xD0);  // out  track,al
    a(0xE6, 0xD2);  // out  sector,al
    a(0xB0, 0);     // mov  al,0
    a.label("write");
    a(0xE6, 0xD3);             // out  data,al
    a(0xFE, 0xC8);             // dec  al
    a(0x75, a.rel8("write"));  // jnz  write
    a(0xB0, 3);                // mov  al,3
    a(0xE6, 0xD2);             // out  sector,al
    a(0xBF, a.le16(0x8000));   // mov  di,$8000
    a(0xB5, 1);                // mov  ch,1
    a.label("read");
    a(0xE4, 0xD3);             // in   al,data
    a(0xAA);                   // stosb
    a(0xE2, a.rel8("read"));   // loop read
    a(0xF4);                   // hlt
    a(0xEB, a.rel8("start"));  // jmp  start, at $FFFF0
    for (int n = 2; n < 16; ++n) a(0x90);
}

constexpr void disk_altair(base::Assembler& a) {
    a.origin(0xF000);
    disk_8080(a);
}

template <class M, auto listing, int rom_size>
struct Case {
    using Machine = M;
    static constexpr auto kDiskProgram = base::assemble<listing>();
    static constexpr int kRomSize = rom_size;
};

struct Altair : Case<altair::Machine, disk_altair, 4096> {};
struct IbmPc : Case<ibmpc::Machine, disk_8088, 8192> {};
struct Msx : Case<msx::Machine, disk_8080, 32768> {};
struct Spectrum : Case<spectrum::Machine, disk_8080, 16384> {};

template <class C>
class GuestCode : public testing::Test {
protected:
    typename C::Machine machine;

    void boot(ByteView rom) {
        std::string err;
        machine.power_off();
        ASSERT_TRUE(machine.insert_rom_bytes(rom, "test", err)) << err;
        ASSERT_TRUE(machine.insert_demo_disk(err)) << err;
        machine.power_on();
    }
};

using Cases = testing::Types<Altair, IbmPc, Msx, Spectrum>;
TYPED_TEST_SUITE(GuestCode, Cases);

TYPED_TEST(GuestCode, WritesASectorAndReadsItBack) {
    auto& machine = this->machine;
    this->boot(TypeParam::kDiskProgram);
    machine.run_frame();

    Bytes sector(256);
    ASSERT_TRUE(machine.disk.read_sector(3, 0, 3, sector.data()));
    for (int n = 0; n < 256; ++n) {
        ASSERT_EQ(sector[n], base::low_byte(-n)) << n;
        ASSERT_EQ(machine.read_mem(0x8000 + n), sector[n]) << n;
    }
    EXPECT_EQ(machine.read_port(0xD0), 0xFF);
}

TYPED_TEST(GuestCode, RunsOnlyWhenOnAndEightTimesAsMuchWhenFast) {
    auto& machine = this->machine;
    machine.use_demo_firmware();
    machine.run_frame();
    EXPECT_EQ(machine.cpu.cycles, 0u);

    machine.power_on();
    machine.run_frame();
    const double native = machine.cpu.cycles;
    machine.fast = true;
    machine.run_frame();
    EXPECT_NEAR(machine.cpu.cycles / native, 9, 0.01);
    EXPECT_EQ(machine.frame_count, 2u);
    machine.reset();
    EXPECT_EQ(machine.frame_count, 0u);
}

TYPED_TEST(GuestCode, TheDemoOwesNothingToARomThatHalted) {
    auto& machine = this->machine;
    typename TypeParam::Machine fresh;
    this->boot(TypeParam::kDiskProgram);
    machine.run_frame();
    ASSERT_TRUE(machine.cpu.halted);
    machine.power_off();
    for (auto* each : {&machine, &fresh}) {
        each->use_demo_firmware();
        each->power_on();
        each->run_frame();
    }
    EXPECT_EQ(machine.screen_text(), fresh.screen_text());
    EXPECT_TRUE(machine.frame() == fresh.frame());
}

/// Random code soon halts or finds a short loop, so it is sent somewhere else every few steps.
void run_amok(auto& machine, std::mt19937& random) {
    auto& cpu = machine.cpu;
    for (int burst = 0; burst < 500; ++burst) {
        cpu.halted = false;
        if constexpr (requires { cpu.pc; }) {
            cpu.pc = random();
        } else {
            cpu.segs[i8088::cs] = 0xF000;
            cpu.ip = random();
            cpu.regs[i8088::cx] %= 256;  // or the time would all go to REP
        }
        machine.run_cycles(100);
    }
}

TYPED_TEST(GuestCode, RandomRomsAndPortsNeverFaultTheHost) {
    auto& machine = this->machine;
    std::mt19937 random(5150);
    for (int round = 0; round < 12; ++round) {
        this->boot(test::random_bytes(random, TypeParam::kRomSize));
        for (int address = 0; address < 0x10000; ++address) machine.write_mem(address, random());
        for (int frame = 0; frame < 4; ++frame) {
            for (int n = 0; n < 4000; ++n) {
                machine.write_port(random() % 0x400, random());
                machine.read_port(random() % 0x400);
            }
            machine.set_key_ascii(static_cast<char>(random()), frame % 2);
            run_amok(machine, random);
            machine.run_frame();
            ASSERT_FALSE(machine.frame().empty());
            ASSERT_TRUE(machine.screen_text().ends_with('\n'));
        }
    }
    machine.power_off();
    std::string err;
    EXPECT_FALSE(machine.insert_rom_bytes(Bytes(TypeParam::kRomSize + 1), "large", err));
}

}  // namespace
