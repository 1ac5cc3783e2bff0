// What both floppy controllers are made of: four registers, and one sector on its way in or out.
//
// Commands and status bits are each controller's own. It derives from `monochrome::Fdc<itself>` and
// supplies `execute` and `read_status` for the first register, `write_data` and `read_data` for the
// last.
#pragma once

#include <array>

#include "panel/contract/vdk_disk.h"

namespace monochrome {

template <class Self>
struct Fdc {
    enum Register { command_register, track_register, sector_register, data_register };

    VdkDisk* disk = nullptr;
    u8 track = 0;
    u8 sector = 0;
    std::array<u8, VdkDisk::kLargestSector> buffer{};
    int pos = 0;
    bool writing = false;  ///< a write command is waiting for its data

    u8 read_reg(int reg) {
        switch (reg) {
        case command_register: return self().read_status();
        case track_register: return track;
        case sector_register: return sector;
        default: return self().read_data();
        }
    }

    void write_reg(int reg, u8 value) {
        switch (reg) {
        case command_register: self().execute(value); break;
        case track_register: track = value; break;
        case sector_register: sector = value; break;
        case data_register: self().write_data(value); break;
        }
    }

protected:
    bool disk_loaded() const { return disk && disk->loaded; }
    bool disk_protected() const { return disk_loaded() && disk->write_protected; }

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

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace monochrome
