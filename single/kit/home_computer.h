// What the C64 and the Apple IIe share and the VAX does not: a 6502 behind the RESET button, a
// queue of typed keys, and a video circuit with test pictures.
#pragma once

#include <cstdio>

#include "single/kit/program.h"

namespace kit {

inline constexpr PxScanlines kScanlines{
    .period = 3, .red = {88, 100}, .green = {88, 100}, .blue = {88, 100}};

template <class M>
class HomeComputer : public WidgetOf<M> {
public:
    void type(char ch) final { this->machine.type_queue += ch == '\r' ? '\n' : ch; }

protected:
    using WidgetOf<M>::WidgetOf;

    /// The `crop` of the frame while the machine is on; while it is off, all of it and a notice.
    void show(const Kit& kit, Rect area, const ScreenFrame& frame, Rect crop, Srgb notice) const {
        if (this->machine.powered) {
            kit.surface.put_scaled(
                area, frame,
                {.crop = crop, .scanlines = this->scanlines ? kScanlines : PxScanlines{}});
            return;
        }
        kit.surface.put_scaled(area, frame);
        const int dot = std::max(area.w / 220, 1);
        kit.dot_text(area.x + area.w / 2 - 27 * dot, area.y + area.h / 2, "POWER OFF", dot, notice);
    }

private:
    void reset() final { this->machine.cpu.reset(); }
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
