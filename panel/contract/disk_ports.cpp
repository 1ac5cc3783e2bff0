#include "panel/contract/disk_ports.h"

#include <algorithm>

namespace panel {

using WholeSector = std::array<u8, VdkDisk::kLargestSector>;

void DiskPorts::write(VdkDisk& disk, u8 port, u8 value) {
    switch (port) {
    case track_port: disk_track = value; break;
    case side_port: disk_side = value; break;
    case sector_port:
        disk_sector = value;
        disk_index = 0;
        fetch_sector(disk);
        break;
    case data_port:
        disk_buffer[disk_index++] = value;
        if (disk_index == 0) store_sector(disk);
        break;
    }
}

void DiskPorts::fetch_sector(const VdkDisk& disk) {
    WholeSector sector{};
    disk.read_sector(disk_track, disk_side, disk_sector, sector.data());
    std::copy_n(sector.begin(), disk_buffer.size(), disk_buffer.begin());
}

void DiskPorts::store_sector(VdkDisk& disk) const {
    WholeSector sector{};
    disk.read_sector(disk_track, disk_side, disk_sector, sector.data());
    std::ranges::copy(disk_buffer, sector.begin());
    disk.write_sector(disk_track, disk_side, disk_sector, sector.data());
}

}  // namespace panel
