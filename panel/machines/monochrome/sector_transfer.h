// The half of a floppy controller that faces the disk: where the head is, and one sector on its
// way in or out. Commands and status bits are each controller's own.
#pragma once

#include <array>

#include "panel/contract/vdk_disk.h"

namespace monochrome {

/// Both controllers have these four, in this order. The first is the status when read.
enum FdcRegister { command_register, track_register, sector_register, data_register };

struct SectorTransfer {
    VdkDisk* disk = nullptr;
    u8 track = 0;
    u8 sector = 0;
    std::array<u8, VdkDisk::kLargestSector> buffer{};
    int pos = 0;
    bool writing = false;  ///< a write command is waiting for its data

    bool disk_loaded() const { return disk && disk->loaded; }
    bool disk_protected() const { return disk_loaded() && disk->write_protected; }

protected:
    void abandon_transfer() {
        pos = 0;
        writing = false;
    }

    /// Fills the buffer from the current track; `number` counts from 1.
    bool begin_read(int side, int number) {
        return disk_loaded() && disk->read_sector(track, side, number, buffer.data());
    }

    /// Whether the sector exists shows only when all its bytes have come.
    bool begin_write() {
        writing = disk_loaded() && !disk_protected();
        if (writing) buffer.fill(0);
        return writing;
    }

    /// True for the byte that completes the sector being written.
    bool collect(u8 value) {
        if (!writing) return false;
        if (pos < std::ssize(buffer)) buffer[pos++] = value;
        writing = pos < disk->sector_size;
        return !writing;
    }

    bool finish_write(int side, int number) {
        return disk->write_sector(track, side, number, buffer.data());
    }
};

}  // namespace monochrome
