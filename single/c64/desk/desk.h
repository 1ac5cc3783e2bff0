// The Commodore 64 on its desk, with a colour monitor, a floppy drive and a cassette deck.
#pragma once

#include "single/c64/machine.h"
#include "single/kit/home_computer.h"

class XPieceC64 final : public kit::HomeComputer<c64::Machine> {
public:
    explicit XPieceC64(PxWindow& window);

    single::Layout layout(Rect desk) const override;

private:
    void draw_desk(const kit::Kit& kit, const single::Layout& layout) override;
    ScreenFrame render() const override;
    void show(const kit::Kit& kit, Rect screen, const ScreenFrame& frame, const PxScanlines& lines,
              base::RowSpan rows) const override;
};
