/*
 * Advances the processor by one instruction or interrupt. step() looks for a request above the
 * mask first, even while stopped, and otherwise calls the opcode's entry in `kInstructions`.
 * Interrupts and traps meet in exception(), which switches stacks through set_sr() before it
 * pushes.
 */
#include "panel/cores/m68000/cpu.h"

#include "panel/cores/m68000/decode.h"
#include "panel/cores/m68000/operands.h"

namespace m68000 {

constexpr int kOpcodeCycles = 4;
constexpr int kInterruptCycles = 44;

int Cpu68000::step() {
    if (halted) return 0;
    // The level against the interrupt mask, bits 8 to 10 of SR.
    if (pending_level > static_cast<int>(base::bits(sr, 8, 3))) return take_interrupt();
    if (stopped) return kOpcodeCycles;

    const u16 opcode = fetch16();
    ++instructions;
    cycles += kOpcodeCycles;
    return kInstructions[opcode](*this, {opcode});
}

int Cpu68000::take_interrupt() {
    stopped = false;
    exception(vectors::kAutovectors + pending_level);
    // Raised after exception() has stacked SR, so that RTE brings back the old mask.
    set_flags(interrupt_mask, pending_level << 8);
    cycles += kInterruptCycles;
    return kInterruptCycles;
}

void Cpu68000::set_sr(u16 value) {
    if ((sr ^ value) & supervisor) {
        (flag(supervisor) ? ssp : usp) = a[7];
        // `sr` still holds the old S here, so this picks the stack being entered.
        a[7] = flag(supervisor) ? usp : ssp;
    }
    sr = value & (trace | supervisor | interrupt_mask | condition_codes);
}

void Cpu68000::exception(int vector) {
    ++exceptions;
    // Kept from before S is set, so that RTE can return to the interrupted mode.
    const u16 old_sr = sr;
    set_sr((sr | supervisor) & ~trace);
    push(pc);
    push(old_sr);
    pc = load<u32>(vector * 4);
    // An empty table would otherwise send it to execute the table itself.
    if (pc == 0) halted = true;
}

}  // namespace m68000
