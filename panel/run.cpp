/*
 * Carries a panel program from its command line to its exit status. `run_variant` reads the
 * options, opens the window, starts the machine and then loops over clock, painting and events
 * until the window closes or the stop time passes; after that it may print the screen and writes
 * the screenshot. `run_plain` is a layer on top for machines that choose between a bundled ROM and
 * demo firmware, and does so through the variant's `set_up` hook.
 */
#include "panel/run.h"

#include <chrono>
#include <utility>

#include "panel/desk_piece.h"
#include "toolkit/window.h"

namespace panel {
namespace {

// The longest sleep between two passes, which makes some sixty passes a second when no events
// come.
constexpr int kEventWaitMicroseconds = 16'000;

/// The options that all panel programs have.
struct Settings {
    std::string rom_path, disk_path;
    bool demo_disk = true;
    bool power = true;
    bool fast = false;
    bool print_screen = false;
    int width = 1100, height = 800;
    std::string type_text;
    int stop_after_ms = 0;  ///< 0 for never

    // The table is given these fields to fill in, so the settings must stay where they are until
    // the command line has been read.
    void declare(PxOptionTable& options) {
        options.text("--rom", rom_path);
        options.add("--disk", 1, [this](auto words) {
            disk_path = words[1];
            // Naming a disk rules out the demo disk, even if the name is empty: the drive then
            // starts without one.
            demo_disk = false;
        });
        options.flag("--no-demo-disk", demo_disk, false);
        options.flag("--no-power", power, false);
        options.flag("--fast", fast);
        options.flag("--print-screen", print_screen);
        options.side("--width", width);
        options.side("--height", height);
        options.text("--type", type_text);
        options.number("--screenshot-after-ms", stop_after_ms);
    }
};

double now_s() {
    using namespace std::chrono;
    // The steady clock never jumps when the system's time is set, so the machine is not made to
    // leap ahead or stall.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// Firmware, disk, speed and power.
bool start_machine(const Wiring& machine, const Variant& variant, const Settings& settings,
                   std::string& err) {
    // A copy, because `set_up` may put in a path of its own and the settings are constant.
    std::string rom_path = settings.rom_path;
    // The hook comes first, as it can both adjust the machine and choose the ROM that is inserted
    // next.
    if (variant.set_up && !variant.set_up(rom_path, err)) return false;
    if (!rom_path.empty() && !machine.insert_rom_file(rom_path, err)) return false;

    if (!settings.disk_path.empty()) {
        if (!machine.state.insert_disk_file(settings.disk_path, err)) return false;
    } else if (settings.demo_disk) {
        // Unlike a disk that the user named, a demo disk that fails does not stop the start.
        machine.state.insert_demo_disk(err);
    }
    machine.state.fast = settings.fast;
    // Power comes last, once the firmware and the disk are in place.
    if (settings.power) machine.power_on();
    return true;
}

class Loop {
public:
    Loop(PxWindow& window, DeskPiece& widget, const Timing& timing)
        : window_(window), widget_(widget), timing_(timing) {
        // Made anew here, since key timing depends on the machine and on this program's length of
        // frame.
        widget_.keys = StrokeQueue(widget_.machine.key_timing, timing_.frame_step);
    }

    /// The text is typed ahead of the clock, and what the stop time leaves untyped stays so.
    void run(std::string_view untyped, int stop_after_ms) {
        const double start = now_s();
        for (double previous = start, now; !window_.close_requested; previous = now) {
            now = now_s();
            if (!untyped.empty() && now - start > timing_.typing_start) {
                // The exchange leaves `untyped` empty, so the text goes in once only.
                widget_.keys.type(std::exchange(untyped, {}));
            }
            if (stop_after_ms != 0 && (now - start) * 1000 > stop_after_ms) break;

            widget_.keep_pace(now - previous, timing_.frame_step);
            if (widget_.refresh()) XFlush(window_.surface.dpy);
            const bool ahead = widget_.running_ahead();
            // A machine that runs ahead must not sleep, so it only looks for events; otherwise the
            // wait ends early when one arrives.
            PXXWaitEvent(window_.surface.dpy, ahead ? 0 : kEventWaitMicroseconds);
            // All waiting events are taken before the next pass, so a burst of mouse movement does
            // not lag behind the picture.
            for (XEvent event; window_.poll(event);) handle(event);
        }
    }

private:
    void handle(const XEvent& event) {
        switch (event.type) {
        case KeyPress: handle_key(event.xkey); break;
        case KeyRelease: widget_.on_key_release(event.xkey.keycode); break;
        case ButtonPress:
            widget_.on_button_press(event.xbutton.x, event.xbutton.y, event.xbutton.button);
            break;
        case ButtonRelease: widget_.on_button_release(); break;
        case MotionNotify: widget_.on_motion(event.xmotion.x, event.xmotion.y); break;
        case ConfigureNotify: widget_.on_resize(window_.width, window_.height); break;
        case Expose: widget_.on_expose(); break;
        // A window without the focus is not told of key releases, so a key held at that moment
        // would seem stuck.
        case FocusOut:
        case UnmapNotify: widget_.on_keyboard_lost(); break;
        }
    }

    void handle_key(const XKeyEvent& key) {
        char text[32]{};
        KeySym keysym = 0;
        // `XLookupString` does not end the text with a zero. The cleared buffer and the byte held
        // back do, and `text[0]` is 0 for a key that types nothing.
        XLookupString(&key, text, sizeof text - 1, &keysym, nullptr);
        if (keysym == XK_Escape) {
            window_.close_requested = true;
            return;
        }
        // Even a key that types nothing goes in, so that its release is that of a key known down.
        if (text[0] == 0 && (keysym == XK_Return || keysym == XK_space)) {
            text[0] = keysym == XK_Return ? '\r' : ' ';
        }
        // The keycode goes along because the release is matched by it alone; the character may
        // differ by then, for instance if SHIFT was let go first.
        widget_.on_key_press(text[0], key.keycode);
    }

    PxWindow& window_;
    DeskPiece& widget_;
    const Timing& timing_;
};

void print_screen(const Wiring& machine, const Variant& variant) {
    const std::string prefix = variant.dump_prefix ? variant.dump_prefix() : "";
    std::printf("%sstatus=%s\n---screen---\n%s---\n", prefix.c_str(), machine.state.status.c_str(),
                machine.screen_text().c_str());
}

}  // namespace

int run_variant(int argc, char** argv, const PxProgram& program, const Look& look,
                const Wiring& machine, Variant variant) {
    Settings settings;
    settings.declare(variant.options);
    // A status here means that the program is to end at once, before any window opens.
    if (const auto status = px_start(program, variant.options, argc, argv)) return *status;

    const auto window = PxWindow::open({
        .family = PxFamily::panel,
        .machine = look.title,
        .width = settings.width,
        .height = settings.height,
        .needs_user = settings.stop_after_ms == 0,
        .no_display_message = "cannot open X display",
    });
    if (!window) return px_exit_failure;

    DeskPiece widget(machine, look, window->surface, window->width, window->height);
    // The machine starts only after the window is open, so a bad ROM or disk is reported with the
    // window already there.
    if (std::string err; !start_machine(machine, variant, settings, err)) {
        return px_fail(px_exit_bad_input, err);
    }
    Loop(*window, widget, variant.timing).run(settings.type_text, settings.stop_after_ms);

    if (settings.print_screen) print_screen(machine, variant);
    widget.refresh();  // the last pass may have taken a click or a new size after it painted
    return window->write_screenshot();
}

int run_plain(int argc, char** argv, const PxProgram& program, const Look& look,
              const Wiring& machine, const Timing& timing,
              Hook<bool(std::string& err)> use_bundled_rom) {
    bool demo = false;
    Variant variant{.timing = timing};
    variant.options.flag("--demo", demo);
    // Each of these names just clears `demo`, which leaves the choice to the bundled ROM.
    for (const char* free_rom :
         {"--free-rom", "--opense", "--cbios", "--altirra", "--glabios", "--emutos", "--minerva"}) {
        variant.options.flag(free_rom, demo, false);
    }
    // The hook holds references to `demo` and the parameters, which is sound because `run_variant`
    // calls it before this function returns. The user's own ROM wins, then `--demo`, then the
    // bundled ROM.
    variant.set_up = [&](const std::string& rom_path, std::string&) {
        if (!rom_path.empty()) return true;
        if (demo) {
            machine.use_demo_firmware();
        } else if (std::string why_not; !use_bundled_rom(why_not)) {
            // A missing bundled ROM is reported but does not end the program; the start goes on.
            px_report(why_not);
        }
        return true;
    };
    return run_variant(argc, argv, program, look, machine, std::move(variant));
}

}  // namespace panel
