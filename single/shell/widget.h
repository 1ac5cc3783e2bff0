// A machine on its desk, as the shell drives it. Each generation adds its picture, its keyboard and
// the buttons whose meaning it does not share with the other.
#pragma once

#include "base/color.h"
#include "single/contract/machine.h"
#include "single/shell/layout.h"
#include "toolkit/window.h"

namespace single {

class Widget : Pinned {
public:
    virtual ~Widget() = default;

    /// The machine that the derived widget holds.
    virtual Machine& model() = 0;
    virtual Layout layout(Rect desk) const = 0;
    /// The whole picture, not yet flushed.
    virtual void draw() = 0;
    /// After a frame: false only when `draw` would repeat the last picture exactly.
    virtual bool changed() const { return true; }
    /// After a frame: brings the picture up to date, not yet flushed, drawing no more than the
    /// frame changed. False when there was nothing to draw.
    virtual bool draw_changes();
    /// A character from the real keyboard, whether the machine is on or not.
    virtual void on_key(char ch) = 0;

    /// True when the press hit something, and the picture must be drawn again.
    virtual bool on_button_press(int x, int y, unsigned button);
    /// Inserts the file; the status line says how that went.
    bool on_drop_file(const std::string& path);

    /// Fills a window of this size, all but a margin.
    void fit(int width, int height) { bounds = Rect{0, 0, width, height}.inset(8); }
    /// Cursors and flashing text are on for half of every second.
    bool blink() const { return frame_count / 30 % 2 == 0; }

    Rect bounds;
    bool enabled = true;  ///< takes clicks
    bool scanlines = true;
    u64 frame_count = 0;

protected:
    explicit Widget(PxWindow& window);

    /// Handles POWER, INSERT, FAST and the slot. RESET, EJECT and the screen are left to overrides.
    virtual void press(Hit hit);

    PxSurface surface_;
};

/// Makes `color` the foreground, through the colour cache.
void set_color(const PxSurface& surface, Srgb color);

}  // namespace single
