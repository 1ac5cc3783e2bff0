// ANTIC as the processor sees it: the display registers, the line counter and the vertical-blank
// NMI. There are no display-list interrupts and WSYNC does not wait. video.cpp draws its picture.
#pragma once

#include <array>

#include "panel/machines/device/machine.h"

namespace atari800xl {

struct Antic {
    enum Register {
        dmactl = 0x0,
        chactl = 0x1,
        dlistl = 0x2,
        dlisth = 0x3,
        chbase = 0x9,
        vcount = 0xB,
        nmien = 0xE,
        nmires = 0xF,  ///< NMIST when read
    };

    static constexpr u8 kNormalWidth = 0x02, kDisplayListDma = 0x20;  // DMACTL
    static constexpr u8 kVerticalBlank = 0x40;                        // NMIEN and NMIST
    /// What bit 7 of a character in the 40-column text modes does to it.
    static constexpr u8 kBlankHigh = 0x01, kInverseHigh = 0x02;  // CHACTL

    std::array<u8, 16> antic_regs{};  ///< as written
    u8 nmist = 0;
    int line = 0;  ///< the scan line being run

    u8 read(u16 address) const {
        switch (address & 0x0F) {
        case vcount: return static_cast<u8>(line / 2);
        case nmires: return nmist;
        default: return device::kOpenBus;
        }
    }

    void write(u16 address, u8 value) {
        antic_regs[address & 0x0F] = value;
        if ((address & 0x0F) == nmires) nmist &= ~value;
    }

    /// True when the blank raises an NMI.
    bool start_vertical_blank() {
        nmist |= antic_regs[nmien] & kVerticalBlank;
        return antic_regs[nmien] & kVerticalBlank;
    }
};

}  // namespace atari800xl
