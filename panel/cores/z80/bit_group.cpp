#include "panel/cores/z80/alu.h"
#include "panel/cores/z80/operands.h"
#include "panel/cores/z80/prefixed.h"

namespace z80 {
namespace {

/// An opcode's x field.
enum Kind { shift_or_rotate, test, clear, set };

void test_bit(Z80& cpu, int n, u8 value, u8 copied) {
    const u8 tested = value & 1 << n;
    cpu.f = (kLogicFlags[tested] & ~kCopies) | (copied & kCopies) | kHalfCarry | (cpu.f & kCarry);
}

u8 modify(Z80& cpu, Fields op, u8 value) {
    if (op.x == shift_or_rotate) return shift(cpu, op.y, value);
    base::set_bits(value, 1 << op.y, op.x == set);
    return value;
}

}  // namespace

int bit_group(Z80& cpu) {
    const Fields op(next_opcode(cpu));
    const bool in_memory = op.z == kMemory;
    const u8 value = in_memory ? cpu.read(cpu.hl) : get_register(cpu, op.z);
    if (op.x == test) {
        test_bit(cpu, op.y, value, value);
        return in_memory ? 12 : 8;
    }
    const u8 result = modify(cpu, op, value);
    in_memory ? cpu.write(cpu.hl, result) : set_register(cpu, op.z, result);
    return in_memory ? 15 : 8;
}

int indexed_bit_group(Z80& cpu, u16 index) {
    // The displacement comes first, and the opcode is read as data: R does not count it.
    const u16 address = index + next_displacement(cpu);
    const Fields op(next_byte(cpu));
    const u8 value = cpu.read(address);
    if (op.x == test) {
        test_bit(cpu, op.y, value, high_byte(address));
        return 16;
    }
    const u8 result = modify(cpu, op, value);
    cpu.write(address, result);
    if (op.z != kMemory) set_register(cpu, op.z, result);
    return 19;
}

}  // namespace z80
