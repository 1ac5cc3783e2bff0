// The single-source programs' 5x7 font: the common one with six glyphs of its own.
#pragma once

#include "base/glyphs.h"

namespace rigfont {

const base::Glyph& glyph(char ch);

}  // namespace rigfont
