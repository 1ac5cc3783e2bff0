#include "platform/desktop.h"

#ifdef _WIN32

#include <io.h>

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

// The C library appends by moving to the end and then writing, and another program's write can
// come in between and be written over. A lock on a byte far beyond any file's end keeps the two
// steps together, and stands in the way of no reader.
std::size_t append_whole(std::FILE* file, std::string_view bytes) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    OVERLAPPED far_byte{};
    far_byte.OffsetHigh = 0x7FFFFFFF;
    const bool locked = handle != INVALID_HANDLE_VALUE &&
                        LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &far_byte);
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (locked) UnlockFileEx(handle, 0, 1, 0, &far_byte);
    return written;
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

// Every write to a file opened to append goes whole to its end.
std::size_t append_whole(std::FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file);
}

}  // namespace platform

#endif
