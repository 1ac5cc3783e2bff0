// Ports D0 to D3, a disk interface of our own: write track, side and sector, then read or write
// 256 bytes through the data port. Nothing takes time and nothing reports failure.
//
// The buffer is the first 256 bytes of a longer sector, whose rest a write leaves alone. A
// 128-byte sector fills its first half.
#pragma once

#include <array>

#include "panel/contract/vdk_disk.h"

namespace panel {

struct DiskPorts {
    enum Port : u8 { track_port = 0xD0, side_port, sector_port, data_port };

    static constexpr bool decodes(unsigned port) { return port >= track_port && port <= data_port; }

    int disk_track = 0;
    int disk_side = 0;
    int disk_sector = 1;
    u8 disk_index = 0;
    std::array<u8, 256> disk_buffer{};

    void write(VdkDisk& disk, u8 port, u8 value);
    u8 read_data() { return disk_buffer[disk_index++]; }

private:
    void fetch_sector(const VdkDisk& disk);
    void store_sector(VdkDisk& disk) const;
};

}  // namespace panel
