#include "single/apple2e/soft_switches.h"

#include "base/bits.h"

namespace appleiie {

u8 SoftSwitches::read(u8 offset) {
    switch (offset) {
    case 0x11: return lc_bank2 << 7;
    case 0x12: return lc_read_ram << 7;
    case 0x13: return ramrd << 7;
    case 0x14: return ramwrt << 7;
    case 0x16: return altzp << 7;
    case 0x18: return store80 << 7;
    case 0x1C: return page2 << 7;
    case 0x1D: return hires << 7;
    case 0x1E: return altchar << 7;
    case 0x1F: return col80 << 7;
    default: touch(offset); return 0;
    }
}

// Switches come in pairs of addresses: the even one clears and the odd one sets.
void SoftSwitches::write(u8 offset) {
    const bool odd = offset & 1;
    switch (offset & ~1) {
    case 0x00: store80 = odd; break;
    case 0x02: ramrd = odd; break;
    case 0x04: ramwrt = odd; break;
    case 0x08: altzp = odd; break;
    case 0x0C: col80 = odd; break;
    case 0x0E: altchar = odd; break;
    default: touch(offset);
    }
}

void SoftSwitches::touch(u8 offset) {
    const bool odd = offset & 1;
    switch (offset & ~1) {
    case 0x50: text = odd; break;
    case 0x52: mixed = odd; break;
    case 0x54: page2 = odd; break;
    case 0x56: hires = odd; break;
    case 0x5E: dhires = !odd; break;  // annunciator 3, which is active low
    default:
        if (offset >> 4 == 0x8) touch_language_card(offset);
    }
}

void SoftSwitches::touch_language_card(u8 offset) {
    const bool odd = offset & 1;
    lc_bank2 = !base::bit(offset, 3);
    lc_read_ram = odd == base::bit(offset, 1);
    // It takes two odd addresses in a row to allow writing, and one even address to stop it.
    lc_write = odd && (lc_write || lc_prewrite);
    lc_prewrite = odd;
}

}  // namespace appleiie
