// How a second-generation program presents its machine.
#pragma once

#include "base/color.h"
#include "single/shell/layout.h"

namespace gen2 {

struct Look {
    const char* program;
    const char* label;  ///< on the monitor and above the keys
    const char* deck_label;
    const char* drive_label;
    Srgb case_color;
    Srgb key_color;
    // The legends of a fifth row of keys, if there is one beside the four that all machines have.
    const char* row_above = nullptr;
    const char* row_below = nullptr;
    single::Placement placement;
};

}  // namespace gen2
