/*
 * Carries out floppy commands the moment they are written. `execute` wipes the last outcome, then
 * either moves the head at once or opens a sector transfer, whose bytes pass one at a time through
 * `read_data` or `write_data` until the last one raises `intrq`. `type2` remembers which kind of
 * command came last, as `read_status` needs it to give the shared bits their meaning.
 */
#include "panel/machines/trs80/fdc.h"

#include <algorithm>

#include "base/bits.h"

namespace trs80 {

// Runs before every command, so one that arrives in mid-transfer drops that transfer, and the
// status shows only the new command's results.
void Fdc::clear_outcome() {
    abandon_transfer();
    len = 0;
    reading = type2 = seek_error = rnf = deleted_mark = intrq = false;
}

void Fdc::reset() {
    clear_outcome();
    track = sector = 0;
    not_ready = write_deleted = false;
}

u8 Fdc::read_status() {
    intrq = false;
    u8 status = 0;
    base::set_bits(status, kNotReady, not_ready || !disk_loaded());
    base::set_bits(status, kWriteProtect, disk_protected());
    if (type2) {
        base::set_bits(status, kDeletedMark, deleted_mark);
        base::set_bits(status, kRecordNotFound, rnf);
        base::set_bits(status, kDataRequest, reading || writing);
    } else {
        base::set_bits(status, kHeadLoaded, disk_loaded());
        base::set_bits(status, kSeekError, seek_error);
        base::set_bits(status, kTrackZero, track == 0);
    }
    return status;
}

void Fdc::execute(u8 command) {
    clear_outcome();
    not_ready = !disk_loaded();
    // Bit 4 updates the track register on a step and asks for several sectors on a transfer. Here
    // the one always happens and the other never does.
    switch (command & 0xE0) {
    // Bit 4 lies outside the switch's mask, so both commands land here: 0x10 moves to the track in
    // `data`, 0x00 to track 0.
    case 0x00: move_head(command & 0x10 ? data : 0); break;  // seek, restore
    case 0x20: step(step_dir); break;                        // step
    case 0x40: step(+1); break;                              // step in
    case 0x60: step(-1); break;                              // step out
    case 0x80: read_sector(); break;
    case 0xA0: write_sector(command & 0x01); break;
    // 0xD0 ends quietly; other force-interrupt codes, such as 0xD8, raise the request.
    case 0xC0: intrq = command != 0xD0; break;     // read address, force interrupt
    case 0xE0: type2 = rnf = intrq = true; break;  // read track, write track
    }
}

void Fdc::move_head(int to) {
    // Stepping out from track 0 stays at 0, and stepping in from 255 stays at 255.
    track = std::clamp(to, 0, 255);
    intrq = true;
}

void Fdc::step(int direction) {
    step_dir = direction;
    move_head(track + direction);
}

void Fdc::read_sector() {
    type2 = true;
    // The register counts from 0 and the disk's sectors from 1, so register 0 asks for sector 1.
    reading = begin_read(side(), sector + 1);
    rnf = !reading;
    if (rnf) return;
    len = disk->sector_size;
    deleted_mark = disk->sector_deleted(track, side(), sector + 1);
}

void Fdc::write_sector(bool deleted) {
    type2 = true;
    write_deleted = deleted;
    rnf = !begin_write();
    if (writing) len = disk->sector_size;
}

u8 Fdc::read_data() {
    if (!reading) return data;
    data = buffer[pos++];
    if (pos == len) {
        reading = false;
        intrq = true;
    }
    return data;
}

void Fdc::write_data(u8 value) {
    data = value;
    if (!collect(value)) return;
    rnf = !finish_write(side(), sector + 1);
    // The mark is set only once the sector has been stored, with the choice kept in
    // `write_deleted` since the command.
    if (!rnf) disk->set_sector_deleted(track, side(), sector + 1, write_deleted);
    intrq = true;
}

}  // namespace trs80
