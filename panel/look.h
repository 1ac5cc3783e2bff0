// The texts and colours that tell one panel program's picture from another's.
#pragma once

#include <array>
#include <string_view>

#include "base/types.h"

namespace panel {

/// What shows of an inserted disk.
enum class DiskStyle {
    cassette,  ///< dark, with a label band and two hubs
    sleeve,    ///< pale, with a blue strip and a head window
};

/// Colours are 0xRRGGBB. Most machines keep the members that have a default.
struct Look {
    const char* title;  ///< on the nameplate and the window
    const char* style_label;
    const char* drive_label;

    u32 case_top;
    u32 case_bottom;
    u32 dots;
    u32 glass_on = 0x10186E;
    u32 ink;  ///< labels printed on the case
    u32 keys;
    u32 legend;  ///< characters on the keys
    u32 deck;
    u32 deck_low;

    /// One key cap per character.
    std::array<std::string_view, 4> rows = {"1234567890-=", "QWERTYUIOP", "ASDFGHJKL;",
                                            "ZXCVBNM,."};

    u32 glass_on_low = 0x080A3C;
    bool raised_keys = false;
    u32 button = 0x343640;  ///< when not lit
    u32 button_ink = 0xEEF0F4;
    DiskStyle disk_style = DiskStyle::cassette;
    const char* sixth_label = "RAM";
};

}  // namespace panel
