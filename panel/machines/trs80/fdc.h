// The TRS-80's floppy controller, after the WD177x: seeks, single sectors and deleted-data marks.
// Every command is over as soon as it is written, so it is never busy. It cannot read an address
// field, nor read or format a whole track.
#pragma once

#include "panel/machines/monochrome/fdc.h"

namespace trs80 {

/// Its `sector` register counts from 0.
struct Fdc : monochrome::Fdc<Fdc> {
    // Status bits. Two mean one thing after a head movement (type I) and another after a
    // transfer (type II).
    static constexpr u8 kNotReady = 0x80;
    static constexpr u8 kWriteProtect = 0x40;
    static constexpr u8 kHeadLoaded = 0x20, kDeletedMark = 0x20;
    static constexpr u8 kSeekError = 0x10, kRecordNotFound = 0x10;
    static constexpr u8 kTrackZero = 0x04;
    static constexpr u8 kDataRequest = 0x02;

    u8 data = 0;
    u8 drive_select = 0;  ///< a latch beside the chip; bit 4 is the side
    int len = 0;          ///< of the transfer under way
    int step_dir = 1;
    bool reading = false;
    bool type2 = false;
    bool not_ready = false;     ///< as the last command found it
    bool seek_error = false;    ///< a head with no mechanics never misses
    bool rnf = false;           ///< record not found
    bool deleted_mark = false;  ///< on the sector being read
    bool write_deleted = false;
    bool intrq = false;

    /// `data`, `drive_select` and `step_dir` stay.
    void reset();

    void execute(u8 command);
    /// Answers the interrupt request, too.
    u8 read_status();
    u8 read_data();
    void write_data(u8 value);

private:
    int side() const { return drive_select >> 4 & 1; }
    void clear_outcome();
    void move_head(int to);
    void step(int direction);
    void read_sector();
    void write_sector(bool deleted);
};

}  // namespace trs80
