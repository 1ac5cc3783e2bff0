#include "platform/desktop.h"

#ifdef _WIN32

#include <atomic>

#include "platform/win32.h"

namespace platform {
namespace {

/// The thread that gets the quit message; 0 once it has had one.
std::atomic<DWORD> g_listener = 0;

/// Runs on a thread of its own.
BOOL WINAPI on_console_event(DWORD event) {
    const DWORD listener = g_listener.exchange(0);
    if (!listener || !PostThreadMessageW(listener, WM_QUIT, 0, 0)) return FALSE;
    // When the console closes, returning ends the process. The system allows it a few seconds.
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void catch_quit_requests() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // a thread has no queue until it asks
    g_listener = GetCurrentThreadId();
    [[maybe_unused]] static const BOOL installed = SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool open_desktop() { return true; }
void close_desktop() {}
bool has_desktop() { return true; }

void wait_for_message(std::chrono::microseconds limit) {
    // A plain time-out ends on a 15.6 ms clock tick, which would halve the frame rate.
    constexpr DWORD kHighResolution = 0x2;
    static const HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS);

    LARGE_INTEGER due;
    due.QuadPart = -10 * limit.count();  // from now, in units of 100 ns
    const bool timed = timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
    const auto time_out = std::chrono::ceil<std::chrono::milliseconds>(limit);
    MsgWaitForMultipleObjectsEx(timed ? 1 : 0, &timer, static_cast<DWORD>(time_out.count()),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace platform

#else

#include "platform/posix/messages.h"
#include "platform/posix/signals.h"

namespace platform {

void catch_quit_requests() { posix::catch_quit_signals(); }
bool open_desktop() { return posix::open_desktop(); }
void close_desktop() { posix::close_desktop(); }
bool has_desktop() { return posix::desktop() != nullptr; }
void wait_for_message(std::chrono::microseconds limit) { posix::wait_for_message(limit); }

}  // namespace platform

#endif
