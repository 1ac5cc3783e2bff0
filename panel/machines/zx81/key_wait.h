// Whether a ZX81 ROM is ready for the next key, as the machine sees it from its reads of CDFLAG
// and its writes to DEBOUNCE.
//
// Once a frame, while the display runs, the ROM's keyboard routine scans the rows into LAST_K.
// When two scans agree on a new key and DEBOUNCE has counted down to nothing, it sets bit 0 of
// CDFLAG; the next scan clears it again. The editor waits for a key in a loop that tests that bit.
// Having taken one, it clears the bit and sets DEBOUNCE to FF, then stops looking until it has
// redrawn the edit line, which takes longer the longer the line is, and after NEWLINE until the
// line is entered, with the screen blank meanwhile. A key that comes up while nobody looks lasts
// one frame and is gone: it is not offered again until it has been let go and the debounce has run
// out.
//
// A running program takes no key but BREAK. Between its statements the ROM reads the SPACE row
// itself, then clears the bit and sets DEBOUNCE to FF as the editor does on taking a key, only
// with no key taken, so that none is offered while it runs. That is the sign that a program runs,
// rather than the editor being busy: whatever goes down now is looked at and let by, or stops the
// program.
//
// So these tell all: the same instruction reading CDFLAG again and again with the bit clear is a
// loop that waits; a read that finds the bit set takes the key; DEBOUNCE set to FF after a read
// that found the bit clear is a program testing for BREAK.
#pragma once

#include "base/types.h"

namespace zx81 {

class KeyWait {
public:
    static constexpr u16 kCdFlag = 0x4000 + 0x3B;
    static constexpr u16 kDebounce = 0x4000 + 0x27;
    static constexpr u8 kNewKey = 0x01;

    /// The processor reads `value` from CDFLAG in the instruction that starts at T-state `now` and
    /// has been fetched up to `pc`.
    void read(u8 value, u16 pc, u64 now) {
        // A waiting loop comes round in a few dozen T-states; a read-modify-write reads twice at
        // once.
        constexpr u64 kLoopTime = 64;
        key_offered_ = value & kNewKey;
        if (key_offered_) {
            used_ = taken_ = true;
            waiting_ = false;
        } else if (pc == last_pc_ && now > last_read_ && now - last_read_ <= kLoopTime) {
            waiting_ = true;
        }
        last_pc_ = pc;
        last_read_ = now;
    }
    /// The processor writes `value` to DEBOUNCE. Before the ROM has taken a key it may be testing
    /// or clearing RAM, and no program can run yet.
    void debounce_written(u8 value) {
        constexpr u8 kHeldOff = 0xFF;
        if (used_ && value == kHeldOff && !key_offered_) {
            tested_ = true;
            waiting_ = false;
        }
    }
    /// A key goes down, or up: it has yet to be dealt with, and the program to look again.
    void changed(bool down) {
        tested_ = false;
        if (!down) return;
        taken_ = false;
        busy_at_press_ = !waiting_;
    }

    /// Whether the ROM hands its keys on this way at all; until it has, nothing here holds.
    bool used() const { return used_; }
    /// Whether it looks for a key now, and will take one the moment the keyboard routine has it.
    bool waiting() const { return waiting_; }
    /// Whether a running program has tested for BREAK since the keys last changed, so that it has
    /// seen them as they are, and will let by or break on the next as soon as it goes down.
    bool tested() const { return tested_; }
    /// Whether it has dealt with the key that went down last: taken it, let it by in a running
    /// program or stopped on it, or, busy when it went down, come back to wait for one. A key that
    /// a program let by is then not offered again however long it is held.
    bool dealt_with() const { return taken_ || tested_ || (busy_at_press_ && waiting_); }

private:
    u64 last_read_ = 0;
    u16 last_pc_ = 0;
    bool key_offered_ = false;  ///< the last read found the bit set
    bool used_ = false;
    bool waiting_ = false;
    bool taken_ = false;
    bool tested_ = false;
    bool busy_at_press_ = false;
};

}  // namespace zx81
