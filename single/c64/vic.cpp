/*
 * Answers the processor's register reads and writes, and decides when the raster interrupt fires.
 * write sets the compare line and the mask that reach_line tests, and reach_line leaves its flag
 * in `regs` until a write clears it.
 */
#include "single/c64/vic.h"

#include <utility>

#include "base/bits.h"

namespace c64 {
namespace {

constexpr u8 kRasterIrq = 0x01;
constexpr u8 kAnyIrq = 0x80;

}  // namespace

u8 Vic::read(int reg, int line) const {
    switch (reg) {
    case control_1: return (regs[reg] & ~kRasterHigh) | (line > 0xFF ? kRasterHigh : 0);
    case raster: return base::low_byte(line);
    // Bits that are not connected read as 1.
    case irq_flags: return regs[reg] | 0x70;
    case irq_mask: return regs[reg] | 0xF0;
    default: return regs[reg];
    }
}

void Vic::write(int reg, u8 value) {
    // A 1 written to irq_flags clears that flag; a 0 leaves it.
    regs[reg] = reg == irq_flags ? regs[reg] & ~value : value;
    if (reg == border_color) border = value & 0x0F;
    if (reg >= background_0 && reg <= background_3) background[reg - background_0] = value & 0x0F;
}

void Vic::show_text_screen() {
    border = 14;
    background = {6, 2, 5, 0};
    regs[control_1] = kDisplayOn | kRows25 | 3;  // 3 is the vertical scroll's resting place
    regs[control_2] = kColumns40;
    regs[memory_pointers] = 0x14;  // the characters are at $1000
}

bool Vic::reach_line(int line) {
    if (std::exchange(last_raster, line) == line) return false;
    if (line != ((regs[control_1] & kRasterHigh) << 1 | regs[raster])) return false;
    const bool enabled = regs[irq_mask] & kRasterIrq;
    regs[irq_flags] |= kRasterIrq | (enabled ? kAnyIrq : 0);
    return enabled;
}

}  // namespace c64
