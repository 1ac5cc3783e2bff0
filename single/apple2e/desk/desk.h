// The Apple IIe on its desk: a monitor on the lid, and two stacked drives of which the upper works.
#pragma once

#include "single/apple2e/machine.h"
#include "single/kit/home_computer.h"

class XPieceAppleIIe final : public kit::HomeComputer<appleiie::Machine> {
public:
    explicit XPieceAppleIIe(PxWindow& window);

    single::Layout layout(Rect desk) const override;

    bool dhgr_colour = true;  ///< double high resolution in colour, not in monochrome

private:
    void draw_desk(const kit::Kit& kit, const single::Layout& layout) override;
    ScreenFrame render() const override;
    bool keeps_clear_of_glass() const override { return true; }
    void show(const kit::Kit& kit, Rect screen, const ScreenFrame& frame, const PxScanlines& lines,
              base::RowSpan rows) const override;
};
