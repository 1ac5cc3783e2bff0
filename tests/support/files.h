// Scratch files, the free firmware and random bytes.
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "base/types.h"

namespace test {

/// A new directory that goes away with all that is in it.
class TempDir : Pinned {
public:
    TempDir();
    ~TempDir();

    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

    /// Writes a file, with any directories in `name`, and returns its path.
    std::string write(const std::string& name, ByteView bytes) const;
    std::string write(const std::string& name, std::string_view text) const;

private:
    std::string path_;
};

/// Makes `path` the working directory for a while.
class WorkingDirectory : Pinned {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();

private:
    std::string previous_;
};

/// The repository's root: scripts/setup has linked the free firmware into its rom/.
std::string source_dir();

/// A free firmware image that users download themselves, such as "glabios5150.rom": from the
/// folder that CURIO_FIRMWARE names (else ../shared/firmware/ beside the checkout), or from the
/// checkout's rom/, where users put it. Empty when it is in neither; a test that boots it is then
/// skipped, and says where it looked with `free_firmware_places`.
std::string free_firmware(const std::string& name);
/// "FOLDER or FOLDER".
std::string free_firmware_places();

/// A whole file; empty when it cannot be read.
Bytes read_bytes(const std::string& path);
std::string read_text(const std::string& path);

Bytes random_bytes(std::mt19937& random, std::size_t count);

}  // namespace test
