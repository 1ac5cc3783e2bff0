// The widget of every panel program: it places the drawn machine in the window, hands it clicks,
// keys and time, and keeps its picture up to date.
#pragma once

#include <optional>

#include "panel/picture.h"
#include "panel/strokes.h"
#include "panel/wiring.h"

namespace panel {

class DeskPiece {
public:
    /// The look must outlive the widget.
    DeskPiece(const Wiring& wiring, const Look& look, const PxSurface& surface, int window_width,
              int window_height);

    /// Paints the whole window.
    void draw();
    /// Paints what has changed since the last time; false if nothing has.
    bool refresh();
    void on_expose() { shown_scene_.reset(); }
    void on_resize(int window_width, int window_height);

    /// True for a left click inside the body.
    bool on_button_press(int x, int y, int button);
    void on_button_release() { dragging = resizing = false; }
    void on_motion(int x, int y);
    void press_button(int i);

    /// `key` names the window's key, so that its release lets go of this stroke and no other. `c`
    /// is what it types, or 0. A machine that is off takes no keys.
    void on_key_press(char c, unsigned key);
    void on_key_release(unsigned key);
    /// The window has lost the keyboard, so every key that it holds counts as let go.
    void on_keyboard_lost() { keys.release_all(); }

    /// Runs the frames that are due after another `elapsed` seconds, one every `frame_step`, and
    /// types along with them. While typed text waits it runs ahead instead, as many frames as fit
    /// in a slice of the host's time.
    void keep_pace(double elapsed, double frame_step);
    /// True while the machine runs ahead of the clock.
    bool running_ahead() const { return machine.state.powered && keys.typing(); }

    Wiring machine;
    Hook<void()> on_click;  ///< optional
    int win_w, win_h;
    RigGeom body;  ///< always clamped
    bool focused = true;
    bool dragging = false, resizing = false;
    int grab_dx = 0, grab_dy = 0;  ///< from the corner being moved to the pointer
    double frame_acc = 0;          ///< seconds of real time not yet emulated
    StrokeQueue keys;

private:
    void run_frame();
    void press_disk_button();
    void press_rom_button();
    Scene scene() const;
    ScreenFrame screen() const;

    const Look& look_;
    PxSurface surface_;
    std::optional<Scene> shown_scene_;
    ScreenFrame shown_screen_;
};

}  // namespace panel
