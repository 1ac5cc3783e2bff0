/*
 * Drives a widget and its machine in an X window, either frame by frame for a script or in an
 * event loop at the FrameClock's beat. Events go through handle, which says whether the picture is
 * stale; redraw then paints and flushes it. start comes before the runs, because it inserts the
 * media and sets the speed before it switches on.
 */
#include "single/shell/shell.h"

#include <utility>

#include "base/file.h"
#include "base/text.h"
#include "single/shell/frame_clock.h"
#include "toolkit/screenshot.h"

namespace single {

Shell::Shell(PxWindow& window, Widget& widget)
    : window_(window), widget_(widget), xdnd_(window.surface.dpy, window.surface.win) {}

void Shell::start(const Options& options, bool power_on) {
    Machine& machine = widget_.model();
    // Media go in first: a Computer refuses them once it is powered.
    if (!options.media.empty() && !widget_.on_drop_file(options.media)) {
        px_report("media: " + machine.status);
    }
    machine.fast = options.fast;
    widget_.scanlines = options.scanlines;
    if (power_on) machine.power_on();
}

void Shell::redraw() {
    // No widget paints the margin, and a smaller window has the old picture there.
    if (std::exchange(resized_, false)) XClearWindow(window_.surface.dpy, window_.surface.win);
    widget_.draw();
    XFlush(window_.surface.dpy);
}

void Shell::run_frame() {
    widget_.model().run_frame();
    ++widget_.frame_count;
}

void Shell::run_frames(int count) {
    for (int i = 0; i < count && !window_.interrupted(); ++i) run_frame();
}

void Shell::run_script(int frames, const std::string& key_queue, ScriptPhases phases) {
    run_frames(frames);
    // key_queue is a reference, so the loop sees the machine empty it. The limit ends the wait
    // when the keys are not consumed.
    for (int i = 0; i < phases.most_while_typing && !key_queue.empty(); ++i) run_frames(1);
    run_frames(phases.settling);
}

int Shell::take_picture(const std::string& shot) {
    redraw();
    XSync(window_.surface.dpy, False);
    return px_opts.screenshot.empty() ? write_ppm(shot) : window_.write_screenshot();
}

int Shell::write_ppm(const std::string& path) const {
    const PxSurface& surface = window_.surface;
    int width = window_.width, height = window_.height;
    std::string err;
    if (!px_window_size(surface.dpy, surface.win, width, height, err)) {
        return px_fail(px_exit_failure, err);
    }
    const std::string header = base::format("P6\n%d %d\n255\n", width, height);
    Bytes ppm(header.begin(), header.end());
    const bool written = px_capture_rgb(surface.dpy, surface.win, width, height, ppm, err) &&
                         base::write_file(path, ppm, "screenshot", err);
    return written ? px_exit_ok : px_fail(px_exit_failure, err);
}

int Shell::run_interactive() {
    const auto now = FrameClock::Clock::now;
    for (FrameClock clock(now()); !window_.close_requested;) {
        PXXWaitEvent(window_.surface.dpy, static_cast<int>(clock.remaining(now()).count()));
        bool stale = false, drawn = false;
        // The |= calls handle for each event, even when an earlier one has made the picture stale.
        for (XEvent event; window_.poll(event);) stale |= handle(event);
        // tick is asked before powered, since it also moves the boundary on. With the machine off,
        // the wait would otherwise shrink to zero and the loop would spin.
        if (clock.tick(now()) && widget_.model().powered) {
            run_frame();
            // A stale picture is redrawn whole below, so drawing the changes first would be
            // wasted.
            drawn = !stale && widget_.draw_changes();
        }
        if (stale) redraw();
        if (drawn) XFlush(window_.surface.dpy);
    }
    return px_exit_ok;
}

bool Shell::handle(const XEvent& event) {
    switch (event.type) {
    case KeyPress: return handle_key(event.xkey);
    case ButtonPress:
        return widget_.on_button_press(event.xbutton.x, event.xbutton.y, event.xbutton.button);
    case ConfigureNotify:
        widget_.fit(window_.width, window_.height);
        resized_ = true;
        return true;
    case Expose: return true;
    }
    // A drop asks for a redraw even when the file was refused, as the status line then has the
    // reason.
    const std::optional<std::string> dropped = xdnd_.handle(event);
    if (dropped) widget_.on_drop_file(*dropped);
    return dropped.has_value();
}

bool Shell::handle_key(const XKeyEvent& event) {
    constexpr char kEscape = 0x1B;
    char text[8] = {};
    if (XLookupString(&event, text, 7, nullptr, nullptr) < 1) return false;
    const char ch = text[0];
    if (!widget_.model().powered && (ch == kEscape || ch == 'q')) {
        window_.close_requested = true;
    } else {
        widget_.on_key(ch);
    }
    return true;
}

}  // namespace single
