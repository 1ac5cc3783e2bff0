// Whether a ZX81 ROM is ready for the next key, as the machine sees it from its reads of CDFLAG.
//
// Once a frame, while the display runs, the ROM's keyboard routine scans the rows into LAST_K.
// When two scans agree on a new key and DEBOUNCE has counted down to nothing, it sets bit 0 of
// CDFLAG; the next scan clears it again. The editor waits for a key in a loop that tests that bit.
// Having taken one, it stops looking until it has redrawn the edit line, which takes longer the
// longer the line is, and after NEWLINE until the line is entered, with the screen blank meanwhile.
// A key that comes up while nobody looks lasts one frame and is gone: it is not offered again until
// it has been let go and the debounce has run out.
//
// So reads of CDFLAG tell all: the same instruction reading it again and again with the bit clear
// is a loop that waits; a read that finds the bit set takes the key.
#pragma once

#include "base/types.h"

namespace zx81 {

class KeyWait {
public:
    static constexpr u16 kCdFlag = 0x4000 + 0x3B;
    static constexpr u8 kNewKey = 0x01;

    /// The processor reads `value` from CDFLAG in the instruction that starts at T-state `now` and
    /// has been fetched up to `pc`.
    void read(u8 value, u16 pc, u64 now) {
        // A waiting loop comes round in a few dozen T-states; a read-modify-write reads twice at
        // once.
        constexpr u64 kLoopTime = 64;
        if (value & kNewKey) {
            used_ = taken_ = true;
            waiting_ = false;
        } else if (pc == last_pc_ && now > last_read_ && now - last_read_ <= kLoopTime) {
            waiting_ = true;
        }
        last_pc_ = pc;
        last_read_ = now;
    }
    /// A key goes down: it has yet to be dealt with.
    void pressed() {
        taken_ = false;
        busy_at_press_ = !waiting_;
    }

    /// Whether the ROM hands its keys on this way at all; until it has, nothing here holds.
    bool used() const { return used_; }
    /// Whether it looks for a key now, and will take one the moment the keyboard routine has it.
    bool waiting() const { return waiting_; }
    /// Whether it has dealt with the key that went down last: taken it, or, busy when it went
    /// down, come back to wait for one. SPACE breaks into a running program so, and a key that a
    /// program let by is then not offered again however long it is held.
    bool dealt_with() const { return taken_ || (busy_at_press_ && waiting_); }

private:
    u64 last_read_ = 0;
    u16 last_pc_ = 0;
    bool used_ = false;
    bool waiting_ = false;
    bool taken_ = false;
    bool busy_at_press_ = false;
};

}  // namespace zx81
