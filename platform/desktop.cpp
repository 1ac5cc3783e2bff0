#include "platform/desktop.h"

#ifdef _WIN32

#include "platform/win32.h"

namespace platform {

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

namespace platform {

bool open_desktop() { return posix::open_desktop(); }
void close_desktop() { posix::close_desktop(); }
bool has_desktop() { return posix::desktop() != nullptr; }
void wait_for_message(std::chrono::microseconds limit) { posix::wait_for_message(limit); }

}  // namespace platform

#endif
