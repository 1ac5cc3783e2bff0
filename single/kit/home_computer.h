// What the C64 and the Apple IIe share and the VAX does not: a 6502 behind the RESET button, a
// queue of typed keys, and a video circuit with test pictures.
#pragma once

#include <cstdio>
#include <optional>

#include "single/kit/program.h"

namespace kit {

inline constexpr PxScanlines kScanlines{
    .period = 3, .red = {88, 100}, .green = {88, 100}, .blue = {88, 100}};

/// The monitor's own colours.
struct Tube {
    Srgb backing;
    Srgb notice;  ///< of "POWER OFF"
};

template <class M>
class HomeComputer : public WidgetOf<M> {
public:
    using WidgetOf<M>::machine;

    void type(char ch) final { machine.type_queue += ch == '\r' ? '\n' : ch; }

    /// A running machine can alter only its screen and its status line, and mostly does neither.
    /// What does change is mostly a cursor or a counter, in a few rows of the screen.
    bool draw_changes() final {
        if (machine.status == drawn_status_) {
            ScreenFrame frame = render();
            const base::RowSpan rows = base::changed_rows(drawn_frame_, frame);
            if (rows.empty()) return false;
            drawn_frame_ = std::move(frame);
            rendered_ = true;
            if (machine.powered && drawn_powered_ && rows != base::kEveryRow) changed_rows_ = rows;
        }
        // Rows of a picture that keeps clear of the glass's rings leave the rings as they were.
        const bool alone =
            rendered_ && this->draw_screen_alone(!(changed_rows_ && keeps_clear_of_glass()));
        changed_rows_.reset();
        if (!alone) this->draw();
        rendered_ = false;
        return true;
    }

protected:
    HomeComputer(PxWindow& window, const Tube& tube) : WidgetOf<M>(window), tube_(tube) {}

    virtual ScreenFrame render() const = 0;
    /// Whether `show` draws only within `Kit::clear_glass` of the screen.
    virtual bool keeps_clear_of_glass() const { return false; }
    /// Scales the running machine's frame into the monitor, or only its `rows` over the last one.
    virtual void show(const Kit& kit, Rect screen, const ScreenFrame& frame,
                      const PxScanlines& lines, base::RowSpan rows) const = 0;

private:
    void reset() final { machine.cpu.reset(); }

    void draw_screen(const Kit& kit, Rect area) final {
        if (!rendered_) drawn_frame_ = render();
        drawn_status_ = machine.status;
        drawn_powered_ = machine.powered;
        const PxScanlines lines = this->scanlines ? kScanlines : PxScanlines{};
        // The picture lies inside the glass, and the backing around it stays as it was.
        if (changed_rows_) return show(kit, area, drawn_frame_, lines, *changed_rows_);
        kit.fill_rounded(area, single::screen_radius(kit.desk), tube_.backing);
        if (machine.powered) {
            show(kit, area, drawn_frame_, lines, base::kEveryRow);
        } else {
            const int dot = std::max(area.w / 220, 1);
            kit.surface.put_scaled(area, drawn_frame_);
            kit.dot_text(area.x + area.w / 2 - 27 * dot, area.y + area.h / 2, "POWER OFF", dot,
                         tube_.notice);
        }
    }

    Tube tube_;
    ScreenFrame drawn_frame_;
    bool rendered_ = false;                      ///< `drawn_frame_` is the frame to draw now
    std::optional<base::RowSpan> changed_rows_;  ///< of `drawn_frame_`, when they alone are drawn
    std::string drawn_status_;
    bool drawn_powered_ = false;
};

template <class W>
class HomeProgram : public Program<W> {
protected:
    using Program<W>::Program;

    void declare_options(PxOptionTable& table) override {
        this->options_.declare_video(table);
        table.text("--display-test", display_test_);
    }

    virtual void load_test_pattern(W& widget, const std::string& name) = 0;

    static void print_rows(const std::vector<std::string>& rows) {
        std::puts("---screen---");
        for (const std::string& row : rows) std::printf("[%s]\n", row.c_str());
    }

private:
    void after_start(W& widget) final {
        if (!display_test_.empty()) load_test_pattern(widget, display_test_);
        for (const char ch : this->options_.typed_keys()) widget.type(ch);
    }

    void run_script(single::Shell& shell, W& widget) final {
        shell.run_script(this->options_.frames, widget.machine.type_queue,
                         {.most_while_typing = 4000, .settling = 90});
    }

    std::string display_test_;
};

}  // namespace kit
