// What the ZX81's monitor can show: the machine's own screen or a test picture, each 256x192.
// Characters come from the 5x7 font, not from the ROM's own shapes.
#pragma once

#include "panel/machines/monochrome/frame.h"
#include "panel/machines/zx81/machine.h"

namespace zxdisplay {

using monochrome::Frame;

enum class Mode { live, boot, demo, block, hires };

/// False, and `m` stays, for a text that names no mode.
bool parse_mode(std::string_view s, Mode& m);

/// Writes as much of the text as fits in the row. Each cell replaces what was there.
void put_text(Frame& f, int col, int row, const char* text, bool inverse);

Frame text_demo_frame();
Frame block_frame();
Frame hires_frame();

Frame render(const zx81::Zx81Machine& machine, Mode mode);

}  // namespace zxdisplay
