// The Disk II controller with one drive: 35 tracks of 16 sectors, presented as a stream of nibbles.
// There is no bit-cell timing: every read of the data register delivers the next nibble at once.
// Writes change the image in memory, never the file.
#pragma once

#include <array>
#include <optional>

#include "base/types.h"

namespace appleiie {

class DiskII {
public:
    static constexpr int kTracks = 35, kSectors = 16, kSectorSize = 256;
    static constexpr std::size_t kImageSize = kTracks * kSectors * kSectorSize;

    /// The file sector that each physical sector carries.
    static constexpr std::array<u8, kSectors> kDosSkew = {0,  7, 14, 6, 13, 5, 12, 4,
                                                          11, 3, 10, 2, 9,  1, 8,  15};
    /// The other way round: the physical sector of each file sector.
    static constexpr std::array<u8, kSectors> kProdosSkew = {0, 2, 4, 6, 8, 10, 12, 14,
                                                             1, 3, 5, 7, 9, 11, 13, 15};

    /// One access to $C0E0 + `reg`.
    u8 access(int reg, bool is_write, u8 value);

    void insert(Bytes disk, bool in_prodos_order);
    void eject() { insert({}, false); }
    /// Power-on: motor off, read mode, the head on track 0.
    void reset();

    Bytes image;  ///< `kImageSize` bytes, or none
    bool prodos_order = false;
    bool motor = false;
    int half_track = 0;
    bool q6 = false;
    bool q7 = false;  ///< write mode
    u8 latch = 0;

private:
    bool has_disk() const { return image.size() == kImageSize; }
    int current_track() const { return half_track / 2; }
    std::span<u8, kSectorSize> sector_in_image(int physical);

    void energise(int phase);
    u8 read_nibble();
    void build_track();

    void write_nibble(u8 nibble);
    void decode_writes();
    void flush_writes();
    void forget_track();

    /// Each track's nibbles, kept from its first read until a sector of it is written: a program
    /// can cross between two tracks every few cycles.
    std::array<Bytes, kTracks> tracks_;
    std::size_t track_pos_ = 0;
    int track_built_ = -1;
    Bytes write_buf_;
    bool latch_loaded_ = false;  ///< and not yet shifted out
    /// Named by the last address field that passed the head: a data field written now is its own.
    std::optional<int> sector_;
};

}  // namespace appleiie
