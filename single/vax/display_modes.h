// What the terminal can be told to show: the machine's console, or one of four fixed pictures.
#pragma once

#include "single/vax/raster.h"

namespace vtdisplay {

enum class Mode { live, boot, text80, text132, special };

/// False, leaving `mode` alone, for an unknown name.
bool parse_mode(std::string_view name, Mode& mode);

Frame boot_frame();
Frame cols80_frame();
Frame cols132_frame();
Frame special_frame();

Frame render(Mode mode, const vax::Terminal& terminal);

}  // namespace vtdisplay
