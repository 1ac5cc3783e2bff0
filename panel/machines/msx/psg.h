// The sound generator's sixteen registers. They read back as written, and make no sound.
#pragma once

#include <array>

#include "base/types.h"

namespace msx {

struct Psg {
    u8 psg_sel = 0;
    std::array<u8, 16> psg_regs{};

    u8& selected() { return psg_regs[psg_sel & 15]; }
};

}  // namespace msx
