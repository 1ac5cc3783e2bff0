/*
 * Starts a program with fork and exec, collects its output and waits for its end. Output goes to
 * files in a scratch directory, not to pipes, so a program that prints a lot never blocks on an
 * unread pipe and its output can be read while it runs. A nonzero pid_ means a child that has not
 * been reaped, and the destructor kills and reaps such a child.
 */
#include "tests/support/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace test {
namespace {

void redirect(int stream, const std::string& path, int mode) {
    // Only the copy that dup2 makes stays open across exec, as it does not inherit O_CLOEXEC.
    dup2(open(path.c_str(), mode | O_CLOEXEC, 0600), stream);
}

[[noreturn]] void become(Command command, Launch launch, const TempDir& scratch) {
    // The child dies with the thread that started it, even if no destructor runs.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    redirect(STDOUT_FILENO, scratch.path("stdout"), O_WRONLY | O_CREAT);
    redirect(STDERR_FILENO, scratch.path("stderr"), O_WRONLY | O_CREAT);
    for (const char* name :
         {"DISPLAY", "PALLUX_THEME", "PALLUX_NO_CACHE", "DESKPIECE_ROM", "DESKPIECE_DISK"}) {
        unsetenv(name);
    }
    // A sanitizer's default status is 1, which the programs use themselves.
    setenv("ASAN_OPTIONS", "exitcode=99", 0);
    // The last argument, 0, keeps a value that the caller's environment already has.
    setenv("UBSAN_OPTIONS", "exitcode=99", 0);
    // putenv keeps the pointer, so the strings must live until exec; they belong to this function,
    // which never returns.
    for (std::string& setting : launch.environment) putenv(setting.data());

    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string& directory = launch.directory.empty() ? scratch.path() : launch.directory;
    // A failed chdir or exec falls through to the message, which lands in the scratch stderr, and
    // to 127, a shell's status for a command not found.
    if (chdir(directory.c_str()) == 0) execvp(argv[0], argv.data());
    std::perror(argv[0]);
    // Unlike exit, this does not flush stdio buffers or run exit handlers copied from the test.
    _exit(127);
}

}  // namespace

Command deskpiece(const std::string& machine, const Command& arguments) {
    Command command = arguments;
    command.insert(command.begin(), PROGRAM_DIR "/deskpiece-" + machine);
    return command;
}

Process::Process(const Command& command, const Launch& launch) : pid_(fork()) {
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) become(command, launch, scratch_);
}

Process::~Process() {
    if (pid_ == 0) return;
    signal(SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void Process::signal(int number) const {
    if (pid_ != 0) kill(pid_, number);
}

bool Process::waits_for_a_fifo() const { return test::waits_for_a_fifo(pid_); }

std::string Process::out() const { return read_text(scratch_.path("stdout")); }

Outcome Process::wait() {
    int status = 0;
    if (!eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
        ADD_FAILURE() << "the program did not end";
        signal(SIGKILL);
        waitpid(pid_, &status, 0);
    }
    // The child is reaped and its number may be reused, so the destructor must not signal it.
    pid_ = 0;
    return {.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            .out = out(),
            .err = read_text(scratch_.path("stderr"))};
}

bool waits_for_a_fifo(int task) {
    // The kernel names here the function in which a task sleeps; opening a FIFO sleeps in this
    // one.
    return read_text("/proc/" + std::to_string(task) + "/wchan") == "wait_for_partner";
}

std::string make_fifo(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make FIFO " + path);
    return path;
}

std::string make_socket(const std::string& path) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte must remain for the terminating zero.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("too long: " + path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    if (!bound) throw std::runtime_error("cannot make socket " + path);
    return path;
}

bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    // The limit is checked only between calls, so a condition that blocks can overrun it.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace test
