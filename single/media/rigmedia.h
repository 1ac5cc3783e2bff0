// Media files: a machine's native file, or the same bytes in a VDK1 container.
//
//     0   "VDK1"
//     4   machine id, 32 bits      all little-endian
//     8   media type, 32 bits
//     12  payload length, 64 bits
//     20  payload
#pragma once

#include <string>

#include "base/types.h"

namespace rigmedia {

/// A medium in memory; as constructed, the absence of one.
struct Image {
    bool ok = false;
    bool is_vdk = false;
    u32 machine_id = 0;
    u32 media_type = 0;
    Bytes payload;
    std::string error;

    std::string describe() const;
};

/// A medium of at most `largest` bytes, besides any container's header.
Image load(const std::string& path, u32 machine_id, std::size_t largest);
Bytes wrap_vdk(u32 machine_id, u32 media_type, ByteView payload);

/// From the path's last '.' on, in lower case.
std::string lower_ext(const std::string& path);

}  // namespace rigmedia
