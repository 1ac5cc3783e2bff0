// The IIe's soft switches: one-bit latches that a program flips by touching an address in $C0xx.
// Slot ROM switching, the speaker, the game port and the vertical-blank flag are not modelled.
#pragma once

#include "base/types.h"

namespace appleiie {

struct SoftSwitches {
    bool text = true, mixed = false, page2 = false, hires = false;
    bool col80 = false, dhires = false;
    bool altchar = false;  ///< remembered, but there is only one character set

    bool store80 = false;  ///< PAGE2 banks the display pages instead of showing the second
    bool ramrd = false, ramwrt = false, altzp = false;

    bool lc_bank2 = false, lc_read_ram = false, lc_write = false, lc_prewrite = false;

    /// A read of $C000 + `offset`: a switch's state in bit 7 where there is one, else 0.
    u8 read(u8 offset);
    void write(u8 offset);

    /// Whether an address below $C000 is in auxiliary memory. `ram_switch` is RAMRD or RAMWRT.
    bool in_aux(u16 address, bool ram_switch) const {
        if (address < 0x0200) return altzp;
        if (store80 && (address >> 10 == 1 || (hires && address >> 13 == 1))) return page2;
        return ram_switch;
    }

private:
    /// What reads and writes do alike.
    void touch(u8 offset);
    void touch_language_card(u8 offset);
};

}  // namespace appleiie
