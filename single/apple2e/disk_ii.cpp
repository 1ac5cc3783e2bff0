#include "single/apple2e/disk_ii.h"

#include <algorithm>

#include "single/apple2e/gcr.h"

namespace appleiie {
namespace {

/// Registers 0 to 7 switch the four stepper phases off and on.
enum Register { motor_off = 8, motor_on, drive_1, drive_2, q6_off, q6_on, q7_off, q7_on };

constexpr u8 kSync = 0xFF;
constexpr u8 kVolume = 254;
constexpr u8 kAddressPrologue[] = {0xD5, 0xAA, 0x96};
constexpr u8 kDataPrologue[] = {0xD5, 0xAA, 0xAD};
constexpr u8 kEpilogue[] = {0xDE, 0xAA, 0xEB};
constexpr int kGapBeforeAddress = 16, kGapBeforeData = 6;

// Counted from the start of the prologue. An address field is volume, track, sector and checksum.
constexpr std::size_t kSectorNumberAt = 7, kAddressFieldSize = 11;
constexpr std::size_t kDataFieldSize = std::size(kDataPrologue) + gcr::kDataNibbles;

/// A program may stay in write mode for ever; this is about ten turns of the disk.
constexpr std::size_t kMostPendingNibbles = 0x10000;

bool starts_with(ByteView nibbles, ByteView prologue) {
    return std::ranges::equal(nibbles.first(prologue.size()), prologue);
}

}  // namespace

u8 DiskII::access(int reg, bool is_write, u8 value) {
    switch (reg) {
    case motor_off:
        flush_writes();
        motor = false;
        break;
    case motor_on: motor = true; break;
    case drive_1:
    case drive_2: break;
    case q6_off:
        q6 = false;
        if (!q7) return read_nibble();
        if (latch_loaded_) write_nibble(latch);
        latch_loaded_ = false;
        break;
    case q6_on:
        q6 = true;
        if (is_write) latch = value;
        latch_loaded_ |= is_write;
        break;  // bit 7 clear: the disk is never write-protected
    case q7_off: q7 = latch_loaded_ = false; break;
    case q7_on:
        q7 = true;
        if (is_write) {
            write_nibble(value);
            latch_loaded_ = false;
        }
        break;
    default:
        if (reg & 1) energise(reg / 2);
    }
    return 0;
}

void DiskII::insert(Bytes disk, bool in_prodos_order) {
    image = std::move(disk);
    prodos_order = in_prodos_order;
    tracks_ = {};
    forget_track();
}

void DiskII::reset() {
    flush_writes();  // what was written is on the disk, wherever the head goes now
    motor = q6 = q7 = latch_loaded_ = false;
    half_track = 0;
    forget_track();
}

void DiskII::forget_track() {
    track_built_ = -1;
    write_buf_.clear();
    sector_.reset();
}

std::span<u8, DiskII::kSectorSize> DiskII::sector_in_image(int physical) {
    const auto in_file = prodos_order
                             ? std::ranges::find(kProdosSkew, physical) - kProdosSkew.begin()
                             : kDosSkew[physical];
    return std::span(image)
        .subspan((current_track() * kSectors + in_file) * kSectorSize)
        .first<kSectorSize>();
}

void DiskII::energise(int phase) {
    // Only a neighbouring magnet pulls the head over.
    constexpr int kPull[] = {0, +1, 0, -1};
    const int target = std::clamp(half_track + kPull[(phase - half_track) & 3], 0, 2 * kTracks - 2);
    if (target / 2 != current_track()) {
        flush_writes();
        sector_.reset();
    }
    half_track = target;
}

u8 DiskII::read_nibble() {
    if (!motor || !has_disk()) return kSync;
    flush_writes();
    if (track_built_ != current_track()) build_track();

    const Bytes& track = tracks_[track_built_];
    const std::size_t at = track_pos_++ % track.size(), per_sector = track.size() / kSectors;
    if (at % per_sector == kGapBeforeAddress + kSectorNumberAt + 1) sector_ = at / per_sector;
    return track[at];
}

void DiskII::build_track() {
    track_pos_ = 0;
    track_built_ = current_track();
    Bytes& track = tracks_[track_built_];
    if (!track.empty()) return;

    const auto append = [&track](ByteView nibbles) {
        std::ranges::copy(nibbles, std::back_inserter(track));
    };
    for (int sector = 0; sector < kSectors; ++sector) {
        track.insert(track.end(), kGapBeforeAddress, kSync);
        append(kAddressPrologue);
        for (const int value : {+kVolume, track_built_, sector, kVolume ^ track_built_ ^ sector}) {
            append(gcr::encode_4and4(value));
        }
        append(kEpilogue);

        track.insert(track.end(), kGapBeforeData, kSync);
        append(kDataPrologue);
        append(gcr::encode_6and2(sector_in_image(sector)));
        append(kEpilogue);
    }
}

void DiskII::write_nibble(u8 nibble) {
    if (!motor || !has_disk()) return;
    write_buf_.push_back(nibble);
    if (write_buf_.size() >= kMostPendingNibbles) decode_writes();
}

/// Takes the fields off the front of the buffer, as far as one that is not yet whole.
void DiskII::decode_writes() {
    ByteView rest = write_buf_;
    while (rest.size() >= kAddressFieldSize) {
        if (starts_with(rest, kAddressPrologue)) {
            // The track number is not looked at: the head is where it is.
            sector_ = gcr::decode_4and4(rest[kSectorNumberAt], rest[kSectorNumberAt + 1]);
        } else if (starts_with(rest, kDataPrologue)) {
            if (rest.size() < kDataFieldSize) break;
            const auto data =
                gcr::decode_6and2(rest.first<kDataFieldSize>().last<gcr::kDataNibbles>());
            if (data && sector_ && *sector_ < kSectors) {
                std::ranges::copy(*data, sector_in_image(*sector_).begin());
                tracks_[current_track()].clear();
            }
        }
        rest = rest.subspan(1);
    }
    write_buf_.erase(write_buf_.begin(), write_buf_.end() - rest.size());
    track_built_ = -1;
}

void DiskII::flush_writes() {
    if (write_buf_.empty()) return;
    decode_writes();
    write_buf_.clear();
}

}  // namespace appleiie
