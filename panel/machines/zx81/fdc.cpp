/*
 * Carries out restore, read sector and write sector at once, after which the program moves the
 * sector's bytes one by one through read_data or write_data. The outcome stays in `failed`, which
 * latch_status works into the status byte.
 */
#include "panel/machines/zx81/fdc.h"

#include "base/bits.h"

namespace zx81 {

constexpr int kSide = 0;

void Fdc::reset() {
    track = 0;
    sector = 1;
    abandon_transfer();
    latch_status(false);
}

void Fdc::execute(u8 command) {
    abandon_transfer();
    failed = false;
    // Any other command only drops the transfer and clears the failure.
    switch (command & 0xF0) {
    case 0x00: track = 0; break;                            // restore
    case 0x80: failed = !begin_read(kSide, sector); break;  // read sector
    case 0xA0: failed = !begin_write(); break;              // write sector
    }
    latch_status(false);
}

u8 Fdc::latch_status(bool transferring) {
    status_reg = kPresent;
    base::set_bits(status_reg, kFailed, failed);
    base::set_bits(status_reg, kDiskLoaded, disk_loaded());
    base::set_bits(status_reg, kWriteProtect, disk_protected());
    base::set_bits(status_reg, kTransferring, transferring);
    return status_reg;
}

// Reading runs on past the sector, and stops at the buffer's last byte.
u8 Fdc::read_data() { return pos < std::ssize(buffer) ? buffer[pos++] : buffer.back(); }

void Fdc::write_data(u8 value) {
    if (!collect(value)) return;
    failed = !finish_write(kSide, sector);
    // Left above 0, it would make read_status go on reporting a transfer.
    pos = 0;
}

}  // namespace zx81
