// Files that are not files: FIFOs and sockets, which a reader must not wait for.
#include "base/file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "tests/support/process/process.h"

namespace {

using base::ReadResult;

/// Writes `count` bytes of `byte` into the FIFO, as a shell's `>` would: it waits in `open` for a
/// reader. Once it waits, the FIFO has a writer.
class Feed {
public:
    Feed(const std::string& fifo, std::size_t count, u8 byte)
        : fifo_(fifo), thread_([this, count, byte] { write_all(count, byte); }) {
        EXPECT_TRUE(test::eventually([&] { return task_ && test::waits_for_a_fifo(task_); }));
    }

    /// Lets the writer go if the FIFO was never read.
    ~Feed() { close(open(fifo_.c_str(), O_RDONLY | O_NONBLOCK)); }

private:
    void write_all(std::size_t count, u8 byte) {
        task_ = gettid();
        const int writer = open(fifo_.c_str(), O_WRONLY);
        const Bytes piece(4096, byte);
        for (std::size_t left = count; left > 0;) {
            const ssize_t wrote = write(writer, piece.data(), std::min(left, piece.size()));
            if (wrote <= 0) break;  // the reader has had enough
            left -= wrote;
        }
        close(writer);
    }

    std::string fifo_;
    std::atomic<int> task_ = 0;
    std::jthread thread_;
};

TEST(File, NeverWaitsToOpenAnInput) {
    std::signal(SIGPIPE, SIG_IGN);
    const test::TempDir dir;
    constexpr std::size_t kLimit = 100'000, kEndless = ~std::size_t{0};
    const struct {
        const char* name;
        std::size_t fed;  ///< 0: nobody writes
        ReadResult result;
        std::size_t size;
    } kCases[] = {
        {"nobody writes", 0, ReadResult::ok, 0},
        {"a stream", 70'000, ReadResult::ok, 70'000},
        {"a stream up to the limit", kLimit, ReadResult::ok, kLimit},
        {"an endless stream", kEndless, ReadResult::too_large, kLimit + 1},
    };
    for (const auto& row : kCases) {
        const std::string fifo = test::make_fifo(dir.path(row.name));
        std::optional<Feed> writer;
        if (row.fed) writer.emplace(fifo, row.fed, 0xA5);
        Bytes bytes = {1, 2, 3};
        EXPECT_EQ(base::read_file(fifo, kLimit, bytes), row.result) << row.name;
        EXPECT_EQ(bytes, Bytes(row.size, 0xA5)) << row.name;
    }

    Bytes bytes;
    EXPECT_EQ(base::read_file(test::make_socket(dir.path("socket")), kLimit, bytes),
              ReadResult::unreadable);
}

}  // namespace
