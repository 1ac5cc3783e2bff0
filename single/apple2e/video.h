// The Apple IIe's picture, taken from memory after the frame: text, low and high resolution, each
// in single or double width, all on the 560 by 192 raster. Characters come from the 5x7 font, so
// there is no lower case.
#pragma once

#include "base/color.h"
#include "base/frame.h"
#include "single/apple2e/machine.h"

namespace a2disp {

inline constexpr int kWidth = 560, kHeight = 192;
/// In the mixed modes, graphics end here and four rows of text follow.
inline constexpr int kMixedHeight = 160;

using Rgb = Srgb;

/// Of low resolution and of double high resolution.
const std::array<u32, 16>& palette();

/// `flash` is the phase in which flashing characters are inverse.
ScreenFrame render(const appleiie::Machine& m, bool flash, bool dhgr_colour, Rgb text_rgb);

/// "text80", "lores", "dhgr", or high resolution for any other name. It marks the machine powered
/// and does not stop the processor.
void load_test_pattern(appleiie::Machine& m, std::string_view name);

/// Of 80 columns, the even ones are in auxiliary memory and the odd ones in main memory.
template <class Machine>
auto& column_byte(Machine& m, bool col80, int row_address, int column) {
    if (!col80) return m.main_ram[row_address + column];
    return (column % 2 == 0 ? m.aux_ram : m.main_ram)[row_address + column / 2];
}

}  // namespace a2disp
