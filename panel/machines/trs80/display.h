// What the TRS-80's monitor can show: the machine's own screen or a test picture, each 512x192.
// Characters come from the 5x7 font, stretched to fill an 8x12 cell, and so are all capitals.
#pragma once

#include "panel/machines/monochrome/frame.h"
#include "panel/machines/trs80/machine.h"

namespace trsdisplay {

using monochrome::Frame;

enum class Mode { live, boot, text64, text32, semi };

/// False, and `m` stays, for a text that names no mode.
bool parse_mode(std::string_view s, Mode& m);

/// Adds as much of the text as fits in the row. Nothing that is lit goes dark.
void put_text(Frame& f, int col, int row, const char* text, bool wide);

Frame text64_frame();
Frame text32_frame();
Frame semi_frame();

Frame render(const trs80::Trs80Machine& machine, Mode mode);

}  // namespace trsdisplay
