#include "platform/posix/signals.h"

#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/posix/kernel.h"

namespace posix {
namespace {

/// Supervisors often signal a process and its group in one breath; that is still one request.
constexpr DWORD kPatienceMs = 1000;

std::atomic<bool> g_pending = false;
std::atomic<DWORD> g_first_signal_time = 0;
std::atomic<int> g_descriptor = -1;

void on_quit_signal(int number) {
    const int saved_errno = errno;
    const DWORD now = GetTickCount() | 1;  // never 0, which stands for no signal yet
    DWORD first = 0;
    if (g_first_signal_time.compare_exchange_strong(first, now)) {
        g_pending = true;
        eventfd_write(g_descriptor, 1);
    } else if (now - first > kPatienceMs) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    errno = saved_errno;
}

}  // namespace

void catch_quit_signals() {
    if (g_descriptor < 0) g_descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    g_first_signal_time = 0;

    // No SA_RESTART: a call that waits, such as opening a FIFO that nobody reads, gives up with
    // EINTR, and the program goes on to its end.
    struct sigaction action = {};
    action.sa_handler = on_quit_signal;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
    // A reader that has gone, of standard output or of a FIFO, makes a write fail, not the program.
    std::signal(SIGPIPE, SIG_IGN);
}

bool take_quit_signal() { return g_pending && g_pending.exchange(false); }

int quit_signal_descriptor() { return g_descriptor; }

void reset_quit_signal_descriptor() {
    eventfd_t count;
    eventfd_read(g_descriptor, &count);
}

}  // namespace posix
