// The VAX's desk: a cabinet with tape unit and disk, the console terminal and its keyboard.
#pragma once

#include "single/kit/widget.h"
#include "single/vax/display_modes.h"
#include "single/vax/machine.h"

namespace vax {

enum class Phosphor { amber, green, white };

/// False, leaving `phosphor` alone, for an unknown name.
bool parse_phosphor(std::string_view name, Phosphor& phosphor);

class XPieceVax final : public kit::WidgetOf<Machine> {
public:
    explicit XPieceVax(PxWindow& window) : WidgetOf(window) {}

    single::Layout layout(Rect desk) const override;
    void type(char ch) override { machine.key_press(ch); }
    /// A frame in which the processor rests changes nothing, and it rests nearly always.
    bool changed() const override { return machine.cpu.instructions != drawn_instructions_; }

    vtdisplay::Mode display_mode = vtdisplay::Mode::live;
    Phosphor phosphor = Phosphor::amber;

private:
    void draw_desk(const kit::Kit& kit, const single::Layout& layout) override;
    void draw_screen(const kit::Kit& kit, Rect area) override;
    void reset() override { machine.power_on(); }

    u64 drawn_instructions_ = 0;
};

}  // namespace vax
