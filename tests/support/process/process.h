// Whole programs, run as a user's shell would run them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace test {

using Command = std::vector<std::string>;

/// deskpiece-`machine` of this build, with arguments.
Command deskpiece(const std::string& machine, const Command& arguments = {});

struct Launch {
    std::string directory = {};  ///< an empty scratch directory unless given
    std::vector<std::string> environment =
        {};  ///< "NAME=value"; DISPLAY is unset unless named here
};

struct Outcome {
    int status = -1;  ///< the exit status, or 128 + the signal that killed it
    std::string out, err;
};

/// A running program; killed if it outlives this object.
class Process : Pinned {
public:
    explicit Process(const Command& command, const Launch& launch = {});
    ~Process();

    void signal(int number) const;
    /// Whether it is waiting for a FIFO's other end to be opened.
    bool waits_for_a_fifo() const;
    /// Standard output so far.
    std::string out() const;
    /// Waits for the end. A program that hangs is killed, and the test fails.
    Outcome wait();

private:
    TempDir scratch_;
    int pid_ = 0;
};

inline Outcome run(const Command& command, const Launch& launch = {}) {
    return Process(command, launch).wait();
}

/// Whether the process or thread is waiting for a FIFO's other end to be opened.
bool waits_for_a_fifo(int task);

/// Makes a FIFO, or a socket that nobody listens on, at `path` with any folders in it, and
/// returns the path.
std::string make_fifo(const std::string& path);
std::string make_socket(const std::string& path);

/// Polls until `condition` holds; false after a generous time.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

}  // namespace test
