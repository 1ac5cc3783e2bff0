// The first generation's widget: the status bar, its buttons and the keyboard focus. A machine's
// own widget adds its desk, its screen, and what RESET and a typed key do.
#pragma once

#include <functional>

#include "single/kit/kit.h"
#include "single/shell/widget.h"

namespace kit {

class Widget : public single::Widget {
public:
    void draw() final;
    bool on_button_press(int x, int y, unsigned button) final;
    void on_key(char ch) final;

    /// Hands a character to the machine, focus or no focus.
    virtual void type(char ch) = 0;

    std::function<void()> on_insert;  ///< the INSERT button; without it, a hint is shown
    bool shown = true;
    bool kbd_capture = false;  ///< from the first click on the screen

protected:
    explicit Widget(PxWindow& window) : single::Widget(window), styles_(window.styles) {}

    /// Everything above the status bar.
    virtual void draw_desk(const Kit& kit, const single::Layout& layout) = 0;
    /// Called from within `draw_monitor`.
    virtual void draw_screen(const Kit& kit, Rect area) = 0;
    /// The RESET button, while the machine is on.
    virtual void reset() = 0;

    /// The monitor on its shadow, showing `draw_screen`.
    void draw_monitor(const Kit& kit, const single::Layout& layout, Srgb c, std::string_view name);
    /// Draws the monitor's screen over the last picture, with the rings of its glass unless
    /// `glass` is clear. False, having drawn nothing, in a window so small that other parts of the
    /// picture lie over the screen.
    bool draw_screen_alone(bool glass = true);

private:
    void press(single::Hit hit) final;
    Rect status_bar(const single::Layout& layout) const;
    void draw_status_bar(const Kit& kit, const single::Layout& layout);

    SStyle_Manager& styles_;
};

/// A widget with its machine.
template <std::derived_from<single::Machine> M>
class WidgetOf : public Widget {
public:
    single::Machine& model() final { return machine; }

    M machine;

protected:
    using Widget::Widget;
};

}  // namespace kit
