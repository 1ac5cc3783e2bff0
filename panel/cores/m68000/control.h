// The 68000's branches, calls and traps, and the instructions that reach the status register.
#pragma once

#include "panel/cores/m68000/arithmetic.h"

namespace m68000 {

/// `Displacement` is u8 for the byte in the opcode, or u16 or u32 for the word or long after it.
template <class Displacement>
u32 branch_target(Cpu68000& cpu, Opcode op) {
    const u32 origin = cpu.pc;
    if (sizeof(Displacement) == 1) return origin + sign_extend(base::low_byte(op.word));
    return origin + sign_extend(immediate<Displacement>(cpu));
}

/// PC changes once the return address is on the stack. Changed together, A7 and PC would be written
/// in one wide store, which the next fetch of PC alone has to wait for.
inline void call(Cpu68000& cpu, u32 target) {
    cpu.push(cpu.pc);
    cpu.pc = target;
}

template <class Displacement>
int bcc(Cpu68000& cpu, Opcode op) {
    const u32 target = branch_target<Displacement>(cpu, op);
    if (holds(cpu, op.condition())) cpu.pc = target;
    return 10;
}

template <class Displacement>
int bsr(Cpu68000& cpu, Opcode op) {
    call(cpu, branch_target<Displacement>(cpu, op));
    return 16;
}

inline int dbcc(Cpu68000& cpu, Opcode op) {
    const u32 origin = cpu.pc;
    const u32 target = origin + sign_extend(cpu.fetch16());
    if (!holds(cpu, op.condition())) {
        const u16 count = cpu.d[op.reg()] - 1;
        set_low(cpu.d[op.reg()], count);
        if (count != 0xFFFF) cpu.pc = target;
    }
    return 8;
}

inline int scc(Cpu68000& cpu, Opcode op) {
    cpu.ea_write<u8>(operand<u8>(cpu, op), holds(cpu, op.condition()) ? 0xFF : 0x00);
    return 8;
}

inline int jmp(Cpu68000& cpu, Opcode op) {
    cpu.pc = control_address(cpu, op);
    return 8;
}

inline int jsr(Cpu68000& cpu, Opcode op) {
    call(cpu, control_address(cpu, op));
    return 16;
}

inline int rts(Cpu68000& cpu, Opcode) {
    cpu.pc = cpu.pop32();
    return 16;
}

inline int nop(Cpu68000&, Opcode) { return 4; }

inline int skip_extension(Cpu68000& cpu, Opcode) {
    cpu.pc += 2;
    return 4;
}

inline int trap(Cpu68000& cpu, Opcode op) {
    ++cpu.traps;
    cpu.exception(vectors::kTraps + base::bits(op.word, 0, 4));
    return 34;
}

/// An exception that stacks the address of the opcode itself.
inline void refuse(Cpu68000& cpu, int vector) {
    cpu.pc -= 2;
    cpu.exception(vector);
}

template <int vector>
int emulator_trap(Cpu68000& cpu, Opcode) {
    ++cpu.traps;
    refuse(cpu, vector);
    return 34;
}

inline int illegal(Cpu68000& cpu, Opcode) {
    ++cpu.illegal;
    refuse(cpu, vectors::kIllegalInstruction);
    return 4;
}

template <Instruction instruction>
int privileged(Cpu68000& cpu, Opcode op) {
    if (cpu.flag(supervisor)) return instruction(cpu, op);
    refuse(cpu, vectors::kPrivilegeViolation);
    return 8;
}

enum StatusPart { ccr, whole_sr };

template <StatusPart part>
inline void set_status(Cpu68000& cpu, u16 value) {
    part == ccr ? cpu.set_flags(condition_codes, value) : cpu.set_sr(value);
}

template <Alu alu, StatusPart part>
int immediate_to(Cpu68000& cpu, Opcode) {
    set_status<part>(cpu, combine<alu>(cpu.sr, cpu.fetch16()));
    return 8;
}

template <StatusPart part>
int move_to(Cpu68000& cpu, Opcode op) {
    set_status<part>(cpu, source<u16>(cpu, op));
    return 8;
}

/// RTR and RTE. PC comes off the stack before the new status can change stacks.
template <StatusPart part>
int return_with(Cpu68000& cpu, Opcode) {
    const u16 status = cpu.pop16();
    cpu.pc = cpu.pop32();
    set_status<part>(cpu, status);
    return 20;
}

inline int move_from_sr(Cpu68000& cpu, Opcode op) {
    cpu.ea_write(operand<u16>(cpu, op), cpu.sr);
    return 8;
}

inline int move_to_usp(Cpu68000& cpu, Opcode op) {
    cpu.usp = cpu.a[op.reg()];
    return 4;
}

inline int move_from_usp(Cpu68000& cpu, Opcode op) {
    cpu.a[op.reg()] = cpu.usp;
    return 4;
}

inline int stop(Cpu68000& cpu, Opcode) {
    cpu.set_sr(cpu.fetch16());
    cpu.stopped = true;
    return 4;
}

}  // namespace m68000
