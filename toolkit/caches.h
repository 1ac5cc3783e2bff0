// Process-wide caches of colours and fonts, for the main thread. PALLUX_NO_CACHE turns both off.
#pragma once

#include <string>

#include "display/xlib.h"

namespace xf {

bool no_cache();

/// Each channel keeps its low eight bits.
u32 alloc_color_cached(Display* display, int screen, int r, int g, int b);

/// Null for an empty name or a font that does not load. The display owns the font.
XFontStruct* load_font_cached(Display* display, const std::string& name);
/// For a display that is about to close: the next one may be given the same address.
void forget_fonts(Display* display);

}  // namespace xf
