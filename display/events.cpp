#include "display/events.h"

#include <chrono>

#include "display/keyboard.h"
#include "platform/desktop.h"

namespace pxx {
namespace {

using Clock = std::chrono::steady_clock;

u32 g_serial = 1;

void pump_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            enqueue_close(None, None, 0);
            continue;
        }
        // The window procedure translates a key itself; twice would spend a dead key's accent.
        if (message.message != WM_KEYDOWN) TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

constexpr i32 mask_of(int type) {
    switch (type) {
    case KeyPress: return KeyPressMask;
    case KeyRelease: return KeyReleaseMask;
    case ButtonPress: return ButtonPressMask;
    case ButtonRelease: return ButtonReleaseMask;
    case MotionNotify: return PointerMotionMask;
    case Expose: return ExposureMask;
    case FocusIn:
    case FocusOut: return FocusChangeMask;
    case UnmapNotify:
    case ConfigureNotify: return StructureNotifyMask;
    default: return NoEventMask;
    }
}

enum class Take { remove, peek };

/// Hands out the oldest event whose type is wanted, if there is one.
bool take_event(XEvent* event, Take take, auto wanted) {
    const Lock lock(g_mu);
    pump_messages();
    if (!g_display) return false;
    std::deque<XEvent>& queue = g_display->queue;
    const auto found = std::ranges::find_if(queue, wanted, &XEvent::type);
    if (found == queue.end()) return false;
    if (event) *event = *found;
    if (take == Take::remove) {
        retire_key_text(*found);
        queue.erase(found);
    }
    return true;
}

int await_event(XEvent* event, Take take) {
    while (!take_event(event, take, [](int) { return true; })) {
        platform::wait_for_message(std::chrono::hours(1));
    }
    return 0;
}

}  // namespace

u32 enqueue(XEvent event) {
    if (!g_display) return 0;
    event.xany.serial = g_serial++;
    event.xany.send_event = False;
    event.xany.display = g_display.get();
    g_display->queue.push_back(event);
    return event.xany.serial;
}

void enqueue_expose(Window window, int x, int y, int width, int height) {
    XEvent event{};
    XExposeEvent& expose = event.xexpose;
    expose.type = Expose;
    expose.window = window;
    expose.x = x;
    expose.y = y;
    expose.width = width;
    expose.height = height;
    enqueue(event);
}

void enqueue_close(Window window, Atom protocol, Time time) {
    if (protocol == None) protocol = XInternAtom(nullptr, "WM_DELETE_WINDOW", False);
    XEvent event{};
    XClientMessageEvent& client = event.xclient;
    client.type = ClientMessage;
    client.window = window;
    client.message_type = XInternAtom(nullptr, "WM_PROTOCOLS", False);
    client.format = 32;
    client.data.l[0] = static_cast<i32>(protocol);
    client.data.l[1] = static_cast<i32>(time);
    enqueue(event);
}

void discard_events() {
    if (!g_display) return;
    std::ranges::for_each(g_display->queue, retire_key_text);
    g_display->queue.clear();
}

}  // namespace pxx

using namespace pxx;

int XPending(Display*) {
    const Lock lock(g_mu);
    pump_messages();
    return g_display ? static_cast<int>(g_display->queue.size()) : 0;
}

int XNextEvent(Display*, XEvent* event) { return await_event(event, Take::remove); }
int XPeekEvent(Display*, XEvent* event) { return await_event(event, Take::peek); }

Bool XCheckMaskEvent(Display*, i32 mask, XEvent* event) {
    return take_event(event, Take::remove, [mask](int type) { return mask_of(type) & mask; });
}

Bool XCheckTypedEvent(Display*, int wanted, XEvent* event) {
    return take_event(event, Take::remove, [wanted](int type) { return type == wanted; });
}

Bool PXXWaitEvent(Display* display, int microseconds) {
    const auto deadline = Clock::now() + std::chrono::microseconds(microseconds);
    // Not every message becomes an event, so waking up is no reason to return.
    while (XPending(display) == 0) {
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return False;
        platform::wait_for_message(left);
    }
    return True;
}

int XSync(Display* display, Bool discard) {
    const Lock lock(g_mu);
    pump_messages();
    if (discard) discard_events();
    return XFlush(display);
}
