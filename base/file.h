// Whole files in and out.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/types.h"

namespace base {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class ReadResult {
    ok,
    unreadable,  ///< missing, a directory, or a read error
    too_large,   ///< longer than the limit, or endless: `bytes` holds its first `limit + 1` bytes
};

/// Opens a file for reading, and never waits to: a FIFO that nobody writes opens, and reads as
/// empty. A socket does not open.
File open_input(const std::string& path);

/// Replaces `bytes` with the file's contents. No length is trusted: the file is read to its end.
ReadResult read_file(const std::string& path, std::size_t limit, Bytes& bytes);

/// `read_file` for a file that is taken whole or not at all. False, with `err` = "cannot open " +
/// `what` + path, or the words of `too_large`. A `what` ends with its space: "ROM ".
bool read_whole_file(const std::string& path, std::size_t limit, Bytes& bytes, std::string& err,
                     const std::string& what = "");

/// "PATH is too large (more than LIMIT bytes)", after `what`.
std::string too_large(const std::string& path, std::size_t limit, const std::string& what = "");

/// The length of an ordinary file; 0 for anything else.
u64 file_length(const std::string& path);

enum class WriteResult {
    ok,
    cannot_open,  ///< `errno` says why
    incomplete,   ///< a short write or a failed close, as `errno` says; the partial file stays
};

WriteResult write_file(const std::string& path, ByteView bytes);

/// `write_file` for an output that the user named, so that a failure is told in words: "cannot
/// write" or "failed writing", the `what` (as "screenshot") and the path, then the system's reason.
bool write_file(const std::string& path, ByteView bytes, std::string_view what, std::string& err);

}  // namespace base
