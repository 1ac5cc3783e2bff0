// A floppy as a store of sectors, from a RIGVDK1 file or a raw one of 256-byte sectors. Writes
// change only the image in memory.
//
//     0   "RIGVDK1" and a zero byte
//     8   tracks, sides, sectors per track, sector size: 16 bits each, little-endian
//     16  nonzero when write-protected
//     17  bit 0: a deleted-data map, one byte per sector, follows the sectors
//     18  label, 14 bytes
//     32  the sectors, by track, then side, then number
#pragma once

#include <optional>
#include <string>

#include "base/types.h"

/// Tracks and sides count from 0, sectors from 1.
struct VdkDisk {
    static constexpr int kLargestSector = 1024;

    bool loaded = false;
    bool write_protected = false;
    bool dirty = false;
    int tracks = 40;
    int sides = 1;
    int sectors_per_track = 10;
    int sector_size = 256;
    Bytes data;
    Bytes deleted;
    std::string volume_label;
    std::string path;
    std::string error;
    /// Only a drive whose controller knows deleted-data marks loads and saves their map.
    bool keeps_deleted_marks = false;

    // A failed load leaves no disk, and its reason in `error`.
    bool load_file(const std::string& file);
    bool load_bytes(ByteView bytes, const std::string& name);
    bool save_file(const std::string& file) const;
    void eject();

    // Both move `sector_size` bytes.
    bool read_sector(int track, int side, int sector, u8* dst) const;
    bool write_sector(int track, int side, int sector, const u8* src);

    bool sector_deleted(int track, int side, int sector) const;
    void set_sector_deleted(int track, int side, int sector, bool mark);

private:
    bool load_raw(ByteView bytes);
    bool load_rigvdk(ByteView bytes);
    bool refuse(const char* reason);
    bool fits_header() const;
    std::size_t sector_count() const;
    std::optional<std::size_t> sector_index(int track, int side, int sector) const;
};

/// A RIGVDK1 image whose first sector names the machine and whose second counts from 0 to 255.
Bytes vdk_make_demo_image(const std::string& tag);
