#include "base/file.h"

#include <algorithm>
#include <filesystem>

namespace base {

ReadResult read_file(const std::string& path, std::size_t limit, Bytes& bytes) {
    constexpr std::size_t kPiece = 64 * 1024;

    bytes.clear();
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return ReadResult::unreadable;

    while (bytes.size() <= limit) {
        const std::size_t have = bytes.size();
        const std::size_t want = std::min(kPiece, limit + 1 - have);
        bytes.resize(have + want);
        const std::size_t got = std::fread(bytes.data() + have, 1, want, file.get());
        bytes.resize(have + got);
        if (got < want) return std::ferror(file.get()) ? ReadResult::unreadable : ReadResult::ok;
    }
    return ReadResult::too_large;
}

u64 file_length(const std::string& path) {
    try {
        return std::filesystem::file_size(path);
    } catch (const std::filesystem::filesystem_error&) {
        return 0;
    }
}

WriteResult write_file(const std::string& path, ByteView bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return WriteResult::cannot_open;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? WriteResult::ok : WriteResult::incomplete;
}

}  // namespace base
