// The widget of every panel program: it places the drawn machine in the window, hands it clicks,
// keys and time, and keeps its picture up to date.
#pragma once

#include <optional>

#include "panel/picture.h"
#include "panel/typist.h"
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

    void on_key_press(char c);
    void on_key_release();

    /// Runs the frames that are due after another `elapsed` seconds, one every `frame_step`, and
    /// types along with them.
    void keep_pace(double elapsed, double frame_step);

    Wiring machine;
    Hook<void()> on_click;  ///< optional
    int win_w, win_h;
    RigGeom body;  ///< always clamped
    bool focused = true;
    bool dragging = false, resizing = false;
    int grab_dx = 0, grab_dy = 0;  ///< from the corner being moved to the pointer
    double frame_acc = 0;          ///< seconds of real time not yet emulated
    char held_key = 0;
    Typist typist;

private:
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
