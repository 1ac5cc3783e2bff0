// The second generation's 6502: the documented instructions in binary only, with a simpler cycle
// count of its own and no interrupt but BRK. It never stops: the undocumented opcodes fall through
// the same decoder, where most of them do nothing.
#pragma once

#include "base/mos6502/core.h"

namespace cpu6502 {
inline namespace subset {

struct Cpu : mos6502::Core {
    /// Until the hooks are bound, reads give 0 and writes are dropped.
    Cpu() {
        read = [](u16) { return u8{0}; };
        write = [](u16, u8) {};
    }

    /// Runs one instruction and returns its cycles.
    int step() { return kHandlers[fetch()](*this); }

    // The D flag can be set, and changes nothing.
    void adc(u8 operand) { add_binary(operand); }
    void sbc(u8 operand) { subtract_binary(operand); }

private:
    static const mos6502::Handlers<Cpu> kHandlers;
};

}  // namespace subset
}  // namespace cpu6502
