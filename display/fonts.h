// Fonts: any X font name comes down to one of two system faces, a size, a weight and a slant.
#pragma once

namespace pxx {

void free_fonts();

}  // namespace pxx
