/*
 * Tests the C64's CIA by comparing its bulk tick() with a model that counts cycle by cycle, and by
 * writing and reading registers around exact numbers of cycles. The model serves the timers only;
 * the clock, alarm and interrupt flags are checked against fixed values.
 */
#include "single/c64/cia.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using c64::Cia;

constexpr u64 kTenth = 98'525;

/// One pulse to one timer, the way the chip counts. True on an underflow.
bool pulse(u16& counter, u16 latch, u8& control) {
    // The underflow comes on the pulse that finds zero, so a latch of N gives a period of N + 1:
    // from 2 the counter goes 1, 0, then back to 2. The decrement wraps to 0xFFFF for a moment,
    // and the reload replaces it. With bit 3 set the timer stops after one underflow.
    if (!(control & 0x01) || counter-- != 0) return false;
    counter = latch;
    if (control & 0x08) control &= ~0x01;
    return true;
}

void count_one_cycle(Cia& cia) {
    const bool underflow = pulse(cia.timer_a, cia.latch_a, cia.regs[14]);
    cia.icr_flags |= underflow;
    // In this mode timer B counts underflows of timer A instead of cycles, so A has to be pulsed
    // first.
    if ((cia.regs[15] & 0x60) == 0x40 && !underflow) return;
    cia.icr_flags |= pulse(cia.timer_b, cia.latch_b, cia.regs[15]) << 1;
}

TEST(Cia, TickingEqualsCounting) {
    const auto timers = [](const Cia& cia) {
        return std::tuple(cia.timer_a, cia.timer_b, cia.regs, +cia.icr_flags);
    };
    std::mt19937 random(6526);
    // Mostly small, so that counts often end just before, on and just after an underflow.
    const auto number = [&] { return random() % (random() % 2 ? 6 : 600); };
    for (int round = 0; round < 20'000; ++round) {
        Cia ticked;
        for (u16* word : {&ticked.timer_a, &ticked.timer_b, &ticked.latch_a, &ticked.latch_b}) {
            *word = round % 16 == 0 && random() % 2 ? 0xFFFF : number();
        }
        // Or-ing in a second random bit starts each timer in about three rounds of four.
        for (const int control : {14, 15}) ticked.regs[control] = random() | (random() & 1);
        // The copy must be taken before tick(), so that both ways start from the same state.
        Cia counted = ticked;

        const u64 cycles = number();
        ticked.tick(cycles);
        for (u64 i = 0; i < cycles; ++i) count_one_cycle(counted);
        ASSERT_EQ(timers(ticked), timers(counted)) << round;
    }
}

TEST(Cia, LatchReachesTheCounterWhileStoppedOrByForce) {
    for (const auto& [low, control] : {std::pair(4, 14), {6, 15}}) {
        Cia cia;
        const auto counter = [&] { return cia.read(low) | cia.read(low + 1) << 8; };
        cia.write(low, 0x34);
        EXPECT_EQ(counter(), 0);
        cia.write(low + 1, 0x12);
        EXPECT_EQ(counter(), 0x1234);
        cia.write(control, 0x01);
        // The timer is running, so this changes only the latch, to 0x5634. Bit 4 of the next
        // control write forces it into the counter, and that bit does not read back.
        cia.write(low + 1, 0x56);
        EXPECT_EQ(counter(), 0x1234);
        cia.write(control, 0x11);
        EXPECT_EQ(counter(), 0x5634);
        EXPECT_EQ(cia.read(control), 0x01);
    }
}

TEST(Cia, ReadingTheFlagsClearsThemAndBit7FollowsTheMask) {
    Cia cia;
    cia.write(13, 0x83);
    // With bit 7 clear, a write removes the named bits from the mask. Only timer B's bit 1 is
    // left, so timer A's flag reads without bit 7.
    cia.write(13, 0x01);
    cia.write(14, 0x01);
    cia.tick(1);
    EXPECT_EQ(cia.read(13), 0x01);
    cia.write(15, 0x01);
    cia.tick(1);
    EXPECT_EQ(cia.read(13), 0x83);
    EXPECT_EQ(cia.read(13), 0x00);
}

TEST(Cia, ClockCarriesInBcdAndRingsItsAlarm) {
    // Fields run from tenths to hours, in BCD, with bit 7 of the hours for PM. The half of the day
    // changes on reaching 12, not 1: 0x11 goes to 0x92 and 0x91 to 0x12.
    const std::pair<Cia::Time, Cia::Time> cases[] = {
        {{8, 0x59, 0x00, 0x01}, {9, 0x59, 0x00, 0x01}},
        {{9, 0x09, 0x00, 0x01}, {0, 0x10, 0x00, 0x01}},
        {{9, 0x59, 0x59, 0x89}, {0, 0x00, 0x00, 0x90}},
        {{9, 0x59, 0x59, 0x11}, {0, 0x00, 0x00, 0x92}},
        {{9, 0x59, 0x59, 0x91}, {0, 0x00, 0x00, 0x12}},
        {{9, 0x59, 0x59, 0x92}, {0, 0x00, 0x00, 0x81}},
    };
    for (const auto& [before, after] : cases) {
        Cia cia;
        for (int i = 0; i < 4; ++i) cia.write(8 + i, before[i]);
        // Bit 7 of control B sends the writes that follow to the alarm instead of the clock.
        cia.write(15, 0x80);
        for (int i = 0; i < 4; ++i) cia.write(8 + i, after[i]);
        cia.tick(kTenth - 1);
        EXPECT_EQ(std::pair(cia.tod, +cia.icr_flags), std::pair(before, 0));
        cia.tick(1);
        EXPECT_EQ(std::pair(cia.tod, +cia.icr_flags), std::pair(after, 4));
    }
}

TEST(Cia, ReadingTheHoursHoldsTheTimeUntilTheTenthsAreRead) {
    Cia cia;
    cia.read(11);
    cia.tick(12 * kTenth);
    // Twelve tenths are 1.2 seconds. The first two reads give the held zeros; reading the tenths
    // lets go, so the next two give 1 and 2.
    for (const auto& [reg, expected] : {std::pair(9, 0), {8, 0}, {9, 1}, {8, 2}}) {
        EXPECT_EQ(cia.read(reg), expected);
    }
}

}  // namespace
