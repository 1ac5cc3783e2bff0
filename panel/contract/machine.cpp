#include "panel/contract/machine.h"

#include "base/text.h"

namespace panel {

constexpr char kDiskWhilePowered[] = "power off before inserting a disk";

bool MachineBase::insert_disk_file(const std::string& path, std::string& err) {
    if (powered) return base::fail(err, kDiskWhilePowered);
    if (!disk.load_file(path)) return base::fail(err, disk.error);
    status = "disk inserted: " + path;
    return true;
}

bool MachineBase::insert_demo_disk(std::string& err) {
    if (powered) return base::fail(err, kDiskWhilePowered);
    if (!disk.load_bytes(vdk_make_demo_image(disk_tag_), "demo.vdk (generated)")) {
        return base::fail(err, disk.error);
    }
    status = "demo disk inserted";
    return true;
}

void MachineBase::power_off() {
    powered = false;
    status = "powered off - insert ROM/disk now";
}

bool MachineBase::change_ram(int& ram_kb, int next_kb) {
    if (powered) return base::fail(status, kRamWhilePowered);
    ram_kb = next_kb;
    status = base::format("RAM %dK", ram_kb);
    return true;
}

}  // namespace panel
