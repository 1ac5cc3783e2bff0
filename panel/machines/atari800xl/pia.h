// The 6520 PIA. Nothing is plugged into port A, and port B banks the ROMs: from its output
// register, whatever the direction register says.
#pragma once

#include "base/types.h"

namespace atari800xl {

struct Pia {
    /// In a control register: the port's address reaches its data and not its directions.
    static constexpr u8 kSelectData = 0x04;
    // Port B.
    static constexpr u8 kOsOn = 0x01, kBasicOff = 0x02;

    u8 porta = 0xFF, portb = 0xFF;
    u8 porta_ddr = 0, portb_ddr = 0;
    u8 pactl = 0, pbctl = 0;

    /// The register that a read or a write reaches.
    u8& at(u16 address) {
        switch (address & 3) {
        case 0: return pactl & kSelectData ? porta : porta_ddr;
        case 1: return pbctl & kSelectData ? portb : portb_ddr;
        case 2: return pactl;
        default: return pbctl;
        }
    }
};

}  // namespace atari800xl
