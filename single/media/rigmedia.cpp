/*
 * Reads a medium into memory, unwrapping a VDK container if there is one, and writes such
 * containers. `load` reports failure through `ok` and `error` in the Image it returns.
 */
#include "single/media/rigmedia.h"

#include <algorithm>

#include "base/bits.h"
#include "base/file.h"
#include "base/text.h"

namespace rigmedia {
namespace {

constexpr std::string_view kMagic = "VDK1";
constexpr std::size_t kMachineIdAt = 4, kMediaTypeAt = 8, kLengthAt = 12, kHeaderSize = 20;

// `ok` stays false and the payload empty, but header fields already read are kept.
Image refused(Image image, std::string error) {
    image.error = std::move(error);
    return image;
}

}  // namespace

std::string Image::describe() const {
    if (!ok) return "no media: " + error;
    return base::format("%s type=%u payload=%zu bytes", is_vdk ? "VDK" : "native", media_type,
                        payload.size());
}

Image load(const std::string& path, u32 machine_id, std::size_t largest) {
    Image image;
    Bytes bytes;
    // Room for a header is allowed before it is known whether there is one. With a limit of 1000,
    // a native file of 1010 bytes fits this read, and the payload check below refuses it.
    const base::ReadResult read = base::read_file(path, largest + kHeaderSize, bytes);
    if (read == base::ReadResult::unreadable) return refused(image, "cannot open " + path);

    image.machine_id = machine_id;
    image.is_vdk =
        bytes.size() >= kHeaderSize && std::equal(kMagic.begin(), kMagic.end(), &bytes[0]);
    if (image.is_vdk) {
        image.machine_id = base::load_le<u32>(bytes, kMachineIdAt);
        image.media_type = base::load_le<u32>(bytes, kMediaTypeAt);
        if (image.machine_id != machine_id) return refused(image, "VDK is for a different machine");
    }
    const std::size_t payload = bytes.size() - (image.is_vdk ? kHeaderSize : 0);
    if (read == base::ReadResult::too_large || payload > largest) {
        return refused(image, base::too_large(path, largest));
    }
    if (image.is_vdk) {
        // The match must be exact: a file cut short or with bytes added is refused.
        if (base::load_le<u64>(bytes, kLengthAt) != payload) {
            return refused(image, "VDK size mismatch");
        }
        bytes.erase(bytes.begin(), bytes.begin() + kHeaderSize);
    }
    image.payload = std::move(bytes);
    image.ok = true;
    return image;
}

// The order of the appends is the layout that `load` reads back: 4 + 4 + 4 + 8 = 20 bytes.
Bytes wrap_vdk(u32 machine_id, u32 media_type, ByteView payload) {
    Bytes container(kMagic.begin(), kMagic.end());
    base::append_le(container, machine_id);
    base::append_le(container, media_type);
    base::append_le<u64>(container, payload.size());
    container.insert(container.end(), payload.begin(), payload.end());
    return container;
}

std::string lower_ext(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == path.npos ? "" : base::to_lower(path.substr(dot));
}

}  // namespace rigmedia
