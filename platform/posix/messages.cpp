/*
 * Feeds one queue, g_messages, and hands its messages out. PeekMessageW() asks fetch_message(),
 * which turns to the desktop when the queue is empty, then to the quit signal, and to damaged
 * windows last; DispatchMessageW() passes a message to its window's procedure. Nothing locks the
 * queue, so it belongs to one thread.
 */
#include "platform/posix/messages.h"

#include <poll.h>

#include <cstdlib>
#include <deque>

#include "platform/posix/desktop.h"
#include "platform/posix/kernel.h"
#include "platform/posix/signals.h"

namespace posix {
namespace {

std::unique_ptr<Desktop> g_desktop;
std::deque<MSG> g_messages;

/// Whether a message is waiting. The desktop is read no further than its first message, which
/// keeps the state of keys and pointer in step with the message that is being handled.
bool fetch_message() {
    while (g_messages.empty() && g_desktop && g_desktop->handle_event()) continue;
    if (take_quit_signal()) PostQuitMessage(0);
    if (!g_messages.empty()) return true;

    // Painting comes last, so that one message covers all the damage.
    for (Window* window : all_windows()) {
        if (!is_empty(window->invalid)) return PostMessageW(window, WM_PAINT, 0, 0);
    }
    return false;
}

}  // namespace

bool open_desktop() {
    const char* name = std::getenv("DISPLAY");
    // Having no display is no failure: desktop() is then null.
    if (!name || !*name) return true;
    g_desktop = Desktop::connect(name);
    return g_desktop != nullptr;
}

void close_desktop() {
    g_desktop.reset();
    g_messages.clear();
}

Desktop* desktop() { return g_desktop.get(); }

void wait_for_message(std::chrono::microseconds limit) {
    // Events already read from the connection would not wake ppoll(), so they are looked for
    // first.
    if (!g_messages.empty() || (g_desktop && g_desktop->has_event())) return;
    // ppoll() skips a descriptor of -1, so without a desktop only the signal or the time limit
    // ends the sleep.
    pollfd sources[] = {
        {.fd = quit_signal_descriptor(), .events = POLLIN, .revents = 0},
        {.fd = g_desktop ? g_desktop->descriptor() : -1, .events = POLLIN, .revents = 0},
    };
    // 1,500,000 microseconds become 1 second and 500,000,000 nanoseconds.
    const timespec time_out = {.tv_sec = limit.count() / 1'000'000,
                               .tv_nsec = limit.count() % 1'000'000 * 1000};
    ppoll(sources, std::size(sources), &time_out, nullptr);
    if (sources[0].revents) reset_quit_signal_descriptor();
}

void drop_messages(HWND window) {
    std::erase_if(g_messages, [window](const MSG& message) { return message.hwnd == window; });
}

}  // namespace posix

using namespace posix;

BOOL PeekMessageW(MSG* message, HWND, UINT, UINT, UINT) {
    if (!fetch_message()) return false;
    *message = g_messages.front();
    g_messages.pop_front();
    return true;
}

LRESULT DispatchMessageW(const MSG* message) {
    const auto [window, kind, wparam, lparam] = *message;
    // WM_QUIT is posted without a window, and so goes to no procedure.
    return window ? window->procedure(window, kind, wparam, lparam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    g_messages.push_back({window, message, wparam, lparam});
    return true;
}

void PostQuitMessage(int code) { PostMessageW(nullptr, WM_QUIT, code, 0); }

DWORD GetTickCount() {
    using namespace std::chrono;
    return static_cast<DWORD>(steady_clock::now().time_since_epoch() / 1ms);
}
