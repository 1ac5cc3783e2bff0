/*
 * Turns window events and passing time into calls on the machine, and repaints only what differs
 * from the picture last shown. The input handlers change the body, the flags or the machine
 * without painting; refresh() later compares a fresh scene and screen with the shown ones and
 * chooses a full or a partial paint. A press stores the grab offsets that later motion relies on.
 * keep_pace() decides how many frames to run, and each goes through run_frame(), where queued
 * strokes act first.
 */
#include "panel/desk_piece.h"

#include <chrono>
#include <cstdlib>

namespace panel {
namespace {

constexpr int kMargin = 30;
constexpr int kMostFramesPerPass = 8;
/// Seconds of the host's time that a pass spends running ahead, so that it still answers at once.
constexpr double kRunAheadSlice = 0.010;

// Steady, so that setting the host's clock can neither stretch nor cut short a slice.
double now_s() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// win_w and win_h are declared ahead of body, so they are already set when body's initialiser
// reads them. The clamp matters in a small window, where the margin would leave less than the
// least size.
DeskPiece::DeskPiece(const Wiring& wiring, const Look& look, const PxSurface& surface,
                     int window_width, int window_height)
    : machine(wiring),
      win_w(window_width),
      win_h(window_height),
      body(riggeom_clamp(Rect{0, 0, win_w, win_h}.inset(kMargin), win_w, win_h)),
      keys(wiring.key_timing),
      look_(look),
      surface_(surface) {}

// refresh() repaints the case only when this value changes, so anything drawn outside the glass
// that can vary has to be included here or it goes stale.
Scene DeskPiece::scene() const {
    const MachineBase& state = machine.state;
    const std::string disk = state.disk.loaded ? "disk: " + state.disk.path : "no disk";
    return {
        .window_width = win_w,
        .window_height = win_h,
        .body = body,
        .powered = state.powered,
        .fast = state.fast,
        .demo = state.demo,
        .disk_loaded = state.disk.loaded,
        .status_line = state.status + "  |  " + state.rom_name + "  |  " + disk,
    };
}

ScreenFrame DeskPiece::screen() const {
    if (!machine.state.powered) return {};
    const Rect picture = Layout(body).picture;
    return machine.frame(picture.w, picture.h);
}

// Keeps the scene and screen it paints, as refresh() measures the next change against them.
void DeskPiece::draw() {
    shown_scene_ = scene();
    shown_screen_ = screen();
    draw_picture(surface_, look_, *shown_scene_, shown_screen_);
}

// A widget stays open all day, mostly showing a picture that stands still.
bool DeskPiece::refresh() {
    // After on_expose() the shown scene is empty, which equals no scene, so this test also forces
    // the full repaint.
    if (shown_scene_ != scene()) {
        draw();
        return true;
    }
    ScreenFrame latest = screen();
    // The rows are worked out before the move below replaces the old screen. The shown scene has a
    // value from here on, since an empty one would have differed above.
    const base::RowSpan rows = base::changed_rows(shown_screen_, latest);
    if (rows.empty()) return false;
    shown_screen_ = std::move(latest);
    draw_glass(surface_, look_, *shown_scene_, shown_screen_, rows);
    return true;
}

// A body that still fits keeps its size and place; a larger window does not enlarge it.
void DeskPiece::on_resize(int window_width, int window_height) {
    win_w = window_width;
    win_h = window_height;
    body = riggeom_clamp(body, win_w, win_h);
}

bool DeskPiece::on_button_press(int x, int y, int button) {
    const Layout layout(body);
    if (button != Button1 || !layout.body.contains(x, y)) return false;
    focused = true;
    if (on_click) on_click();

    // The grip goes first because it overlaps the lower right corner of the last button.
    if (layout.grip().contains(x, y)) {
        resizing = true;
        // Measured from the right edge, so the edge does not jump to the pointer. With the edge at
        // 500 and a press at 490 this is -10, and a move to 520 puts the edge at 530.
        grab_dx = x - body.right();
        grab_dy = y - body.bottom();
    } else if (layout.title_strip().contains(x, y)) {
        dragging = true;
        grab_dx = x - body.x;
        grab_dy = y - body.y;
    } else {
        for (int i = 0; i < kButtonCount; ++i) {
            if (layout.button(i).contains(x, y)) press_button(i);
        }
    }
    return true;
}

void DeskPiece::on_motion(int x, int y) {
    if (dragging) {
        body.x = x - grab_dx;
        body.y = y - grab_dy;
    } else if (resizing) {
        body.w = x - grab_dx - body.x;
        body.h = y - grab_dy - body.y;
    }
    body = riggeom_clamp(body, win_w, win_h);
}

void DeskPiece::press_button(int i) {
    MachineBase& state = machine.state;
    switch (i) {
    case power_button:
        if (state.powered) {
            state.power_off();
            keys.drop_window_keys();
        } else {
            machine.power_on();
        }
        break;
    case reset_button:
        // With the power off, the button leaves even the status alone.
        if (!state.powered) break;
        machine.reset();
        state.status = "reset";
        break;
    case disk_button: press_disk_button(); break;
    case rom_button: press_rom_button(); break;
    case speed_button:
        state.fast = !state.fast;
        state.status = state.fast ? "fast timing (8x)" : "native timing";
        break;
    case sixth_button: machine.sixth_button(); break;
    }
}

void DeskPiece::press_disk_button() {
    MachineBase& state = machine.state;
    const char* path = std::getenv("DESKPIECE_DISK");
    std::string err;
    // The variable chooses between a file and the demo disk. Only a failure writes the status
    // here.
    if (!(path ? state.insert_disk_file(path, err) : state.insert_demo_disk(err))) {
        state.status = err;
    }
}

void DeskPiece::press_rom_button() {
    MachineBase& state = machine.state;
    // A named file is tried whether or not the power is on, leaving insert_rom_file() to accept or
    // refuse it. The power test below guards only the switch to the demo firmware.
    if (const char* path = std::getenv("DESKPIECE_ROM")) {
        if (std::string err; !machine.insert_rom_file(path, err)) state.status = err;
    } else if (state.powered) {
        state.status = kRomWhilePowered;
    } else {
        machine.use_demo_firmware();
        state.status = "demo firmware selected (set DESKPIECE_ROM or --rom for yours)";
    }
}

void DeskPiece::on_key_press(char c, unsigned key) {
    if (focused && machine.state.powered) keys.press(c, key);
}

// A key that was never queued (pressed elsewhere, or while the machine was off) lets go of what the
// window holds, for its own release may have been lost.
void DeskPiece::on_key_release(unsigned key) {
    // The release is tried first, and all keys are let go only if it matched nothing and no other
    // stroke is under way.
    if (!keys.release(key) && !keys.busy()) machine.all_keys_up();
}

void DeskPiece::run_frame() {
    // Strokes act before the machine runs, so this frame can already see them.
    keys.before_frame(machine);
    machine.run_frame();
}

void DeskPiece::keep_pace(double elapsed, double frame_step) {
    if (!machine.state.powered) return;
    if (running_ahead()) {
        // Typing is tested again before each frame, as any of them may take the last character. A
        // frame that has begun is finished, so the slice can overrun by one.
        const double start = now_s();
        while (running_ahead() && now_s() - start < kRunAheadSlice) run_frame();
        // Once the text is in, the clock starts from here: no burst to catch up on it.
        frame_acc = 0;
        return;
    }
    frame_acc += elapsed;
    // With a step of 0.02, an elapsed 0.05 runs two frames and carries 0.01 over. An elapsed 0.5
    // stops at eight frames, and the 0.34 left is more than a step, so it is dropped.
    for (int i = 0; i < kMostFramesPerPass && frame_acc >= frame_step; ++i) {
        run_frame();
        frame_acc -= frame_step;
    }
    // A host that cannot keep up runs the machine slower, rather than ever further behind.
    if (frame_acc > frame_step) frame_acc = 0;
}

}  // namespace panel
