/*
 * Emulates the timers, the clock and the interrupt flags in batches of cycles. Time enters through
 * tick, which advances the clock and the timers and records events in icr_flags; the processor's
 * side goes through read and write. Some reads have effects: they freeze or release the clock, or
 * clear the flags. The control registers live in regs, and the helpers change them there by
 * reference, so a later read shows that a one-shot timer has stopped.
 */
#include "single/c64/cia.h"

#include <utility>

#include "base/bits.h"

namespace c64 {
namespace {

constexpr u64 kCyclesPerTenth = 98'525;
constexpr u8 kPm = 0x80;

constexpr u8 kSources = 0x1F;
constexpr u8 kAnySource = 0x80;  // in the interrupt register, when read
constexpr u8 kEnable = 0x80;     // and when written

// Control register B only.
constexpr u8 kInputSelect = 0x60, kInputTimerA = 0x40;
constexpr u8 kSetAlarm = 0x80;

constexpr u8 next_bcd(u8 value) { return (value & 0x0F) >= 9 ? (value & 0xF0) + 0x10 : value + 1; }

/// Counts one field up; true when it has wrapped from `last` to 0.
bool count_up(u8& field, u8 last) {
    field = field >= last ? 0 : next_bcd(field);
    return field == 0;
}

void add_tenth(Cia::Time& time) {
    auto& [tenths, seconds, minutes, hours] = time;
    if (!count_up(tenths, 9) || !count_up(seconds, 0x59) || !count_up(minutes, 0x59)) return;
    const u8 hour = hours & 0x1F;
    // AM and PM change on the step from 11 to 12, not from 12 to 1: 0x91, 11 PM, becomes 0x12, 12
    // AM.
    const u8 half_of_day = (hour == 0x11 ? ~hours : hours) & kPm;
    hours = half_of_day | (hour >= 0x12 ? 1 : next_bcd(hour));
}

/// Gives a timer its pulses all at once and returns how often it underflowed. The pulse that finds
/// the counter at 0 reloads it, so the period is the latch plus one.
u64 count_down(u16& counter, u16 latch, u8& control, u64 pulses) {
    if (!(control & Cia::kRunning)) return 0;
    if (pulses <= counter) {
        counter -= pulses;
        return 0;
    }
    // A one-shot timer stops at its first underflow, and the pulses left over are lost.
    if (control & Cia::kOneShot) {
        control &= ~Cia::kRunning;
        counter = latch;
        return 1;
    }
    // With counter 2, latch 4 and 9 pulses, the third pulse underflows and 6 remain. A period of 5
    // fits once more, so there are 2 underflows and the counter ends at 3.
    const u64 rest = pulses - counter - 1, period = latch + 1;
    counter = latch - rest % period;
    return 1 + rest / period;
}

void write_latch_high(u16& counter, u16& latch, u8 control, u8 value) {
    latch = base::make_word(value, base::low_byte(latch));
    // A running timer takes the new latch only at its next reload.
    if (!(control & Cia::kRunning)) counter = latch;
}

void obey_force_load(u16& counter, u16 latch, u8& control) {
    if (control & Cia::kForceLoad) counter = latch;
    control &= ~Cia::kForceLoad;
}

}  // namespace

u8 Cia::read(int reg) {
    switch (reg) {
    case timer_a_low: return base::low_byte(timer_a);
    case timer_a_high: return base::high_byte(timer_a);
    case timer_b_low: return base::low_byte(timer_b);
    case timer_b_high: return base::high_byte(timer_b);
    // The time stands still for the reader from the hours down to the tenths.
    case hours:
        tod_latch = tod;
        tod_latched = true;
        [[fallthrough]];
    case minutes:
    case seconds: return (tod_latched ? tod_latch : tod)[reg - tenths];
    // Releases the frozen time; until then minutes and seconds keep coming from the copy.
    case tenths: return (std::exchange(tod_latched, false) ? tod_latch : tod)[0];
    case interrupt_control: {
        // Must be worked out before the flags are cleared below.
        const u8 any = interrupting() ? kAnySource : 0;
        return any | (std::exchange(icr_flags, 0) & kSources);
    }
    default: return regs[reg];
    }
}

void Cia::write(int reg, u8 value) {
    // Stored first, because the control cases below act on the value in regs.
    regs[reg] = value;
    switch (reg) {
    case timer_a_low: latch_a = base::make_word(base::high_byte(latch_a), value); break;
    case timer_b_low: latch_b = base::make_word(base::high_byte(latch_b), value); break;
    case timer_a_high: write_latch_high(timer_a, latch_a, regs[control_a], value); break;
    case timer_b_high: write_latch_high(timer_b, latch_b, regs[control_b], value); break;
    case tenths:
    case seconds:
    case minutes:
    case hours: (regs[control_b] & kSetAlarm ? alarm : tod)[reg - tenths] = value; break;
    // 0x81 enables timer A and 0x01 disables it.
    case interrupt_control: base::set_bits(icr_mask, value & kSources, value & kEnable); break;
    case control_a: obey_force_load(timer_a, latch_a, regs[control_a]); break;
    case control_b: obey_force_load(timer_b, latch_b, regs[control_b]); break;
    }
}

void Cia::tick(u64 cycles) {
    for (tod_cycles += cycles; tod_cycles >= kCyclesPerTenth; tod_cycles -= kCyclesPerTenth) {
        add_tenth(tod);
        // Compared after each tenth, so a long batch cannot step over the alarm.
        if (tod == alarm) icr_flags |= kAlarm;
    }

    // Timer A goes first because timer B may count its underflows.
    const u64 underflows = count_down(timer_a, latch_a, regs[control_a], cycles);
    if (underflows) icr_flags |= kTimerA;
    const bool chained = (regs[control_b] & kInputSelect) == kInputTimerA;
    if (count_down(timer_b, latch_b, regs[control_b], chained ? underflows : cycles)) {
        icr_flags |= kTimerB;
    }
}

}  // namespace c64
