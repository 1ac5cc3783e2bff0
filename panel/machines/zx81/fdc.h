// The ZX81 never had a disk: this controller is our own. It reads and writes single sectors on
// side 0, at once, and reports nothing but that a command failed.
#pragma once

#include "panel/machines/monochrome/fdc.h"

namespace zx81 {

/// Its `sector` register counts from 1.
struct Fdc : monochrome::Fdc<Fdc> {
    // Status bits.
    static constexpr u8 kPresent = 0x01;
    static constexpr u8 kFailed = 0x02;
    static constexpr u8 kDiskLoaded = 0x04;
    static constexpr u8 kWriteProtect = 0x08;
    static constexpr u8 kTransferring = 0x20;

    u8 status_reg = 0;    ///< as of the last command or status read
    bool failed = false;  ///< the last command, or the sector write that it led to

    Fdc() { sector = 1; }

    /// `failed` stays.
    void reset();

    void execute(u8 command);
    u8 read_status() { return latch_status(pos > 0 || writing); }
    u8 read_data();
    void write_data(u8 value);

private:
    u8 latch_status(bool transferring);
};

}  // namespace zx81
