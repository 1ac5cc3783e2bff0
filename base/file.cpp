/*
 * Reads and writes whole files through stdio, with a cap on how much a read takes in.
 * `read_whole_file` turns the outcome of `read_file` into a message, and `read_file` opens its
 * input through `open_input` and reads in pieces until the file ends or passes the limit. The two
 * `write_file` overloads split the same way: the one that words the failure reads the `errno` the
 * other left, so nothing may disturb it in between.
 */
#include "base/file.h"

#include <fcntl.h>
#ifdef O_NONBLOCK
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/text.h"

namespace base {

File open_input(const std::string& path) {
#ifdef O_NONBLOCK
    // Opening a FIFO for reading waits for a writer, and a signal does not end that wait. Opened
    // at once, one that nobody writes reads as empty; then reads may wait again, for a writer that
    // has not yet written.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    File file(fdopen(descriptor, "rb"));
    if (!file) {
        // A failed fdopen has not taken over the descriptor, so it is closed here.
        close(descriptor);
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return file;
#else
    return File(std::fopen(path.c_str(), "rb"));
#endif
}

ReadResult read_file(const std::string& path, std::size_t limit, Bytes& bytes) {
    constexpr std::size_t kPiece = 64 * 1024;

    bytes.clear();
    const File file = open_input(path);
    if (!file) return ReadResult::unreadable;
    bytes.reserve(std::min<u64>(file_length(path), limit) + 1);

    while (bytes.size() <= limit) {
        const std::size_t have = bytes.size();
        // Asks for one byte past the limit, so that a file of exactly `limit` bytes still passes.
        // With a limit of 100000 the pieces are 65536 and 34465 bytes: a 100000-byte file falls
        // one short and is ok, a longer one fills 100001 and ends the loop.
        const std::size_t want = std::min(kPiece, limit + 1 - have);
        bytes.resize(have + want);
        const std::size_t got = std::fread(bytes.data() + have, 1, want, file.get());
        bytes.resize(have + got);
        // fread falls short only at the end or on an error.
        if (got < want) return std::ferror(file.get()) ? ReadResult::unreadable : ReadResult::ok;
    }
    return ReadResult::too_large;
}

bool read_whole_file(const std::string& path, std::size_t limit, Bytes& bytes, std::string& err,
                     const std::string& what) {
    switch (read_file(path, limit, bytes)) {
    case ReadResult::ok: return true;
    case ReadResult::unreadable: return fail(err, "cannot open " + what + path);
    case ReadResult::too_large: break;
    }
    bytes.clear();
    return fail(err, too_large(path, limit, what));
}

std::string too_large(const std::string& path, std::size_t limit, const std::string& what) {
    return format("%s%s is too large (more than %zu bytes)", what.c_str(), path.c_str(), limit);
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
    const int write_error = errno;
    // Buffered bytes may go out only at the close, so its failure counts even when fwrite took
    // everything.
    const bool closed = std::fclose(file) == 0;
    if (!written) errno = write_error;  // the first failure is the reason, not what closing said
    return written && closed ? WriteResult::ok : WriteResult::incomplete;
}

bool write_file(const std::string& path, ByteView bytes, std::string_view what, std::string& err) {
    const WriteResult result = write_file(path, bytes);
    if (result == WriteResult::ok) return true;
    const std::string_view failure =
        result == WriteResult::cannot_open ? "cannot write " : "failed writing ";
    const std::string named = what.empty() ? path : std::string(what) + ' ' + path;
    return fail(err, std::string(failure) + named + ": " + std::strerror(errno));
}

}  // namespace base
