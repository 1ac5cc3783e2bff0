/*
 * Connects to the display, creates a window styled for its program family and keeps its size and
 * close state current while events are drained. `open` does the steps that can be refused and then
 * hands the connection to the constructor, which sets the window up and shows it. From there the
 * object owns the connection, and its destructor closes it. `poll` and `interrupted` read the same
 * event queue and share one close flag.
 */
#include "toolkit/window.h"

#include "base/text.h"
#include "toolkit/caches.h"
#include "toolkit/screenshot.h"

namespace {

struct FamilyWindow {
    u32 background;
    i32 event_mask;
    int style_value;
};

// `StructureNotifyMask` brings the `ConfigureNotify` events from which `poll` learns a new size.
constexpr i32 kCommonEvents = KeyPressMask | ButtonPressMask | ExposureMask | StructureNotifyMask;

constexpr FamilyWindow kPanelWindow{
    .background = 0x20242C,
    // A panel holds keys down for as long as the user does, so it needs to hear of a key that
    // comes up elsewhere: when the window loses the keyboard.
    .event_mask =
        kCommonEvents | KeyReleaseMask | ButtonReleaseMask | PointerMotionMask | FocusChangeMask,
    .style_value = 6,
};
constexpr FamilyWindow kSingleSourceWindow{
    .background = 0xFFFFFF,
    .event_mask = kCommonEvents,
    .style_value = 18,
};

const FamilyWindow& window_of(PxFamily family) {
    return family == PxFamily::panel ? kPanelWindow : kSingleSourceWindow;
}

}  // namespace

std::unique_ptr<PxWindow> PxWindow::open(const PxWindowRequest& request) {
    Display* dpy = XOpenDisplay(nullptr);
    // No `PxWindow` exists yet to close the connection, so a refusal has to do it here.
    const auto refuse = [dpy](const std::string& message) {
        px_report(message);
        if (dpy) XCloseDisplay(dpy);
        return nullptr;
    };
    if (!dpy || (request.needs_user && !PXXHasDesktop(dpy))) {
        return refuse(request.no_display_message);
    }

    const int screen = PXXDefaultScreen(dpy);
    const Window win =
        XCreateSimpleWindow(dpy, PXXRootWindow(dpy, screen), 0, 0, request.width, request.height, 1,
                            PXXBlackPixel(dpy, screen), window_of(request.family).background);
    if (win == None) {
        return refuse(base::format("cannot create a %dx%d window", request.width, request.height));
    }
    // The constructor is private, which `std::make_unique` could not call.
    return std::unique_ptr<PxWindow>(
        new PxWindow({dpy, screen, win, PXXDefaultGC(dpy, screen)}, request));
}

PxWindow::PxWindow(const PxSurface& target, const PxWindowRequest& request)
    : surface(target),
      styles(target.dpy, target.win, target.screen_num, target.gc),
      width(request.width),
      height(request.height),
      wm_delete_window_(XInternAtom(target.dpy, "WM_DELETE_WINDOW", False)) {
    const FamilyWindow& family = window_of(request.family);
    XStoreName(surface.dpy, surface.win, (request.machine + " - Curioboard system widget").c_str());
    // Selected before mapping, so that the first exposure is reported too.
    XSelectInput(surface.dpy, surface.win, family.event_mask);
    // Makes the window manager send a message for the close box instead of cutting the connection.
    XSetWMProtocols(surface.dpy, surface.win, &wm_delete_window_, 1);
    XMapWindow(surface.dpy, surface.win);
    if (px_opts.fullscreen) request_fullscreen();

    styles.add_theme_style("default", family.style_value, 1, "-misc-fixed-medium-r-normal--13-*");
    styles.select("default");
}

PxWindow::~PxWindow() {
    // This call is given the display, so it comes before the close, which also destroys the
    // window.
    xf::forget_fonts(surface.dpy);
    XCloseDisplay(surface.dpy);
}

void PxWindow::request_fullscreen() const {
    constexpr i32 kAddState = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = surface.win;
    event.xclient.message_type = XInternAtom(surface.dpy, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kAddState;
    event.xclient.data.l[1] = XInternAtom(surface.dpy, "_NET_WM_STATE_FULLSCREEN", False);
    // Window managers listen for state changes of mapped windows on the root, hence the target and
    // this mask.
    XSendEvent(surface.dpy, PXXRootWindow(surface.dpy, surface.screen_num), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool PxWindow::is_close_request(const XEvent& event) const {
    return event.type == ClientMessage && Atom(event.xclient.data.l[0]) == wm_delete_window_;
}

bool PxWindow::poll(XEvent& event) {
    // `XNextEvent` would block on an empty queue.
    if (XPending(surface.dpy) == 0) return false;
    XNextEvent(surface.dpy, &event);
    if (event.type == ConfigureNotify) {
        width = event.xconfigure.width;
        height = event.xconfigure.height;
    }
    close_requested |= is_close_request(event);
    return true;
}

bool PxWindow::interrupted() {
    // Takes at most one `ClientMessage` per call, wherever it stands in the queue, and does not
    // wait.
    if (XEvent event; XCheckTypedEvent(surface.dpy, ClientMessage, &event)) {
        close_requested |= is_close_request(event);
    }
    return close_requested;
}

// Uses the size that `poll` last noted, or the requested one if no change has arrived.
int PxWindow::write_screenshot() const {
    if (px_opts.screenshot.empty()) return px_exit_ok;
    std::string err;
    return px_screenshot_window(surface.dpy, surface.win, width, height, px_opts.screenshot, err)
               ? px_exit_ok
               : px_fail(px_exit_failure, err);
}
