/*
 * Parses a disk image into geometry and one flat run of sectors, serves sectors from that run, and
 * writes it back as RIGVDK1. load_bytes() picks the parser by the magic, and `loaded` turns true
 * only once the parser has accepted everything. Sector calls turn track, side and number into an
 * index through sector_index(), which finds nothing while `loaded` is false.
 */
#include "panel/contract/vdk_disk.h"

#include <algorithm>
#include <numeric>

#include "base/bits.h"
#include "base/file.h"
#include "base/text.h"

namespace {

// The explicit length keeps the final zero byte, at which a plain literal would end.
constexpr std::string_view kMagic("RIGVDK1\0", 8);
constexpr std::size_t kGeometryAt = 8, kProtectAt = 16, kFlagsAt = 17, kLabelAt = 18;
constexpr std::size_t kHeaderSize = 32;
constexpr u8 kHasDeletedMap = 0x01;

constexpr int kRawSectorSize = 256, kRawSectorsPerTrack = 10;
constexpr std::size_t kFileLimit = 64 << 20;

// Checks nothing: the caller vouches that the geometry fits 16-bit fields and that a map has one
// byte per sector.
Bytes rigvdk_image(const VdkDisk& disk, bool with_map) {
    Bytes image(kMagic.begin(), kMagic.end());
    for (const int field : {disk.tracks, disk.sides, disk.sectors_per_track, disk.sector_size}) {
        base::append_le<u16>(image, field);
    }
    image.push_back(disk.write_protected);
    image.push_back(with_map ? kHasDeletedMap : 0);
    image.insert(image.end(), disk.volume_label.begin(), disk.volume_label.end());
    image.resize(kHeaderSize);  // cuts or pads the label
    image.insert(image.end(), disk.data.begin(), disk.data.end());
    if (with_map) image.insert(image.end(), disk.deleted.begin(), disk.deleted.end());
    return image;
}

}  // namespace

bool VdkDisk::load_file(const std::string& file) {
    Bytes bytes;
    const base::ReadResult result = base::read_file(file, kFileLimit, bytes);
    if (result == base::ReadResult::unreadable) return refuse("cannot open disk image");
    if (result == base::ReadResult::too_large) return refuse("disk image too large (>64MiB)");
    return load_bytes(bytes, file);
}

bool VdkDisk::load_bytes(ByteView bytes, const std::string& name) {
    error.clear();
    // The size test comes first, so that the comparison and load_rigvdk() can read the whole
    // header. A shorter file falls through to load_raw(), which refuses it, as it cannot fill a
    // sector.
    const bool has_header =
        bytes.size() >= kHeaderSize && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
    if (!(has_header ? load_rigvdk(bytes) : load_raw(bytes))) return false;
    loaded = true;
    dirty = false;
    path = name;
    return true;
}

bool VdkDisk::load_raw(ByteView bytes) {
    if (bytes.empty() || bytes.size() % kRawSectorSize != 0) {
        return refuse("not RIGVDK1 and not a whole number of 256-byte sectors");
    }
    // What does not divide into whole tracks is one long track.
    const int sectors = static_cast<int>(bytes.size() / kRawSectorSize);
    // 400 sectors become 40 tracks of 10, but 403 become one track of 403. That loads and reads,
    // yet save_file() turns it down, because fits_header() allows 64 sectors per track.
    sectors_per_track = sectors % kRawSectorsPerTrack == 0 ? kRawSectorsPerTrack : sectors;
    tracks = sectors / sectors_per_track;
    sides = 1;
    sector_size = kRawSectorSize;
    write_protected = false;
    volume_label = "RAW";
    data.assign(bytes.begin(), bytes.end());
    deleted.clear();
    return true;
}

bool VdkDisk::load_rigvdk(ByteView bytes) {
    tracks = base::load_le<u16>(bytes, kGeometryAt);
    sides = base::load_le<u16>(bytes, kGeometryAt + 2);
    sectors_per_track = base::load_le<u16>(bytes, kGeometryAt + 4);
    sector_size = base::load_le<u16>(bytes, kGeometryAt + 6);
    write_protected = bytes[kProtectAt] != 0;
    const ByteView label = bytes.subspan(kLabelAt, kHeaderSize - kLabelAt);
    // The label ends at its first zero byte, or after all 14 if there is none.
    volume_label.assign(label.begin(), std::ranges::find(label, 0));
    // Must come before the size is worked out: within these limits the payload is at most 255 * 2
    // * 64 * 1024 bytes, just under 32 MiB.
    if (!fits_header()) return refuse("invalid RIGVDK1 geometry");

    const ByteView payload = bytes.subspan(kHeaderSize);
    const std::size_t size = sector_count() * sector_size;
    if (payload.size() < size) return refuse("truncated RIGVDK1 payload");
    data.assign(payload.begin(), payload.begin() + size);

    deleted.clear();
    const ByteView map = payload.subspan(size);
    // A map that is flagged but too short is ignored, not refused; `deleted` then stays empty and
    // no sector counts as marked.
    if (keeps_deleted_marks && (bytes[kFlagsAt] & kHasDeletedMap) && map.size() >= sector_count()) {
        deleted.assign(map.begin(), map.begin() + sector_count());
    }
    return true;
}

bool VdkDisk::refuse(const char* reason) {
    loaded = false;
    return base::fail(error, reason);
}

bool VdkDisk::save_file(const std::string& file) const {
    if (!loaded || !fits_header()) return false;
    const bool with_map = keeps_deleted_marks && deleted.size() == sector_count();
    return base::write_file(file, rigvdk_image(*this, with_map)) == base::WriteResult::ok;
}

void VdkDisk::eject() {
    loaded = dirty = false;
    data.clear();
    deleted.clear();
    volume_label.clear();
    path.clear();
}

bool VdkDisk::read_sector(int track, int side, int sector, u8* dst) const {
    const auto index = sector_index(track, side, sector);
    if (!index) return false;
    // Both loaders leave `data` with sector_count() * sector_size bytes, so a valid index keeps
    // the copy inside it.
    std::copy_n(&data[*index * sector_size], sector_size, dst);
    return true;
}

bool VdkDisk::write_sector(int track, int side, int sector, const u8* src) {
    const auto index = sector_index(track, side, sector);
    if (!index || write_protected) return false;
    std::copy_n(src, sector_size, &data[*index * sector_size]);
    dirty = true;
    return true;
}

bool VdkDisk::sector_deleted(int track, int side, int sector) const {
    const auto index = sector_index(track, side, sector);
    // The map may be empty, hence the bounds test before the lookup.
    return index && *index < deleted.size() && deleted[*index] != 0;
}

void VdkDisk::set_sector_deleted(int track, int side, int sector, bool mark) {
    const auto index = sector_index(track, side, sector);
    if (!index) return;
    // The first mark creates the map, all zero; later calls find it at full size and keep the
    // earlier marks.
    deleted.resize(sector_count());
    deleted[*index] = mark;
    dirty = true;
}

// With the range, the single-bit test leaves 128, 256, 512 and 1024 as sector sizes.
bool VdkDisk::fits_header() const {
    return tracks >= 1 && tracks <= 255 && sides >= 1 && sides <= 2 && sectors_per_track >= 1 &&
           sectors_per_track <= 64 && sector_size >= 128 && sector_size <= kLargestSector &&
           std::has_single_bit(static_cast<unsigned>(sector_size));
}

std::size_t VdkDisk::sector_count() const {
    return std::size_t(tracks) * sides * sectors_per_track;
}

std::optional<std::size_t> VdkDisk::sector_index(int track, int side, int sector) const {
    if (!loaded || track < 0 || track >= tracks || side < 0 || side >= sides || sector < 1 ||
        sector > sectors_per_track) {
        return std::nullopt;
    }
    // With 1 side and 10 sectors per track, track 2, side 0, sector 3 gives (2 * 1 + 0) * 10 + 3 -
    // 1 = 22.
    return (track * sides + side) * sectors_per_track + sector - 1;
}

Bytes vdk_make_demo_image(const std::string& tag) {
    VdkDisk disk;
    disk.volume_label = "DEMO";
    disk.data.resize(disk.tracks * disk.sectors_per_track * disk.sector_size);

    const std::string text = "DESKPIECE " + tag +
                             " DEMO DISK - SECTOR 1 OK - WRITTEN BY OUR OWN TOOL, "
                             "NO COPYRIGHTED SOFTWARE";
    // The cut to one byte less than a sector leaves at least one zero from the resize after the
    // text.
    std::ranges::copy(text.substr(0, disk.sector_size - 1), disk.data.begin());
    const auto second_sector = disk.data.begin() + disk.sector_size;
    std::iota(second_sector, second_sector + disk.sector_size, u8{0});
    return rigvdk_image(disk, false);
}
