/*
 * Gives tests their files: a scratch directory, a temporary change of working directory, a search
 * for firmware and whole-file reads. The two classes undo their work in their destructors, so
 * nested WorkingDirectory objects must end in reverse order to get back to the first directory.
 */
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "base/file.h"
#include "base/text.h"

namespace fs = std::filesystem;

namespace test {

TempDir::TempDir() {
    std::random_device random;
    // create_directory returns false when the name is taken, so the loop ends only with a
    // directory that this object made itself and may delete.
    do {
        path_ = (fs::temp_directory_path() / base::format("curio-%08x", random())).generic_string();
    } while (!fs::create_directory(path_));
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, ByteView bytes) const {
    const std::string file = path(name);
    fs::create_directories(fs::path(file).parent_path());
    // A failed write marks the test as failed, but the path is still returned and the test goes
    // on.
    EXPECT_EQ(base::write_file(file, bytes), base::WriteResult::ok) << file;
    return file;
}

std::string TempDir::write(const std::string& name, std::string_view text) const {
    return write(name, base::as_bytes(text));
}

WorkingDirectory::WorkingDirectory(const std::string& path)
    : previous_(fs::current_path().string()) {
    fs::current_path(path);
}

WorkingDirectory::~WorkingDirectory() { fs::current_path(previous_); }

std::string source_dir() { return SOURCE_DIR; }

namespace {

std::array<std::string, 2> firmware_folders() {
    const char* folder = std::getenv("CURIO_FIRMWARE");
    return {folder ? folder : source_dir() + "/../shared/firmware", source_dir() + "/rom"};
}

}  // namespace

std::string free_firmware(const std::string& name) {
    for (const std::string& folder : firmware_folders()) {
        const std::string path = folder + "/" + name;
        std::error_code ignored;
        // With the error code, a missing folder counts as a miss instead of throwing, and the
        // search moves on. The first folder wins when both have the file.
        if (fs::is_regular_file(path, ignored)) return path;
    }
    return {};
}

std::string free_firmware_places() {
    const auto [first, second] = firmware_folders();
    return first + " or " + second;
}

Bytes read_bytes(const std::string& path) {
    Bytes bytes;
    base::read_file(path, 1 << 30, bytes);
    return bytes;
}

std::string read_text(const std::string& path) {
    const Bytes bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

Bytes random_bytes(std::mt19937& random, std::size_t count) {
    Bytes bytes(count);
    // One draw is taken per byte, so the same seed gives the same bytes, and the caller's
    // generator moves on by `count` draws.
    for (u8& byte : bytes) byte = static_cast<u8>(random());
    return bytes;
}

}  // namespace test
