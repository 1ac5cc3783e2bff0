// Decoding, done at compile time into one table for CB and one for DDCB and FDCB.
#include <utility>

#include "panel/cores/z80/alu.h"
#include "panel/cores/z80/operands.h"
#include "panel/cores/z80/prefixed.h"

namespace z80 {
namespace {

/// An opcode's x field.
enum Kind { shift_or_rotate, test, clear, set };

// Only the bit under test survives into `tested`, so the table gives zero and parity together when
// it is clear, and sign only when bit 7 is tested and set. Bits 3 and 5 come from `copied`
// instead, and carry is kept.
void test_bit(Z80& cpu, int n, u8 value, u8 copied) {
    const u8 tested = value & 1 << n;
    cpu.f = (kLogicFlags[tested] & ~kCopies) | (copied & kCopies) | kHalfCarry | (cpu.f & kCarry);
}

// `op.y` is the shift to make or the number of the bit to change. The test kind never gets here:
// both callers return before it, and it would otherwise clear the bit.
template <u8 Opcode>
u8 modify(Z80& cpu, u8 value) {
    constexpr Fields op(Opcode);
    if (op.x == shift_or_rotate) return shift(cpu, op.y, value);
    base::set_bits(value, 1 << op.y, op.x == set);
    return value;
}

template <u8 Opcode>
int bit_instruction(Z80& cpu) {
    constexpr Fields op(Opcode);
    constexpr bool in_memory = op.z == kMemory;
    const u8 value = in_memory ? cpu.read(cpu.hl) : get_register(cpu, op.z);
    if (op.x == test) {
        test_bit(cpu, op.y, value, value);
        // These costs include the CB fetch, whereas the 16 and 19 of the indexed form leave out
        // the four that `index_prefix` adds.
        return in_memory ? 12 : 8;
    }
    const u8 result = modify<Opcode>(cpu, value);
    in_memory ? cpu.write(cpu.hl, result) : set_register(cpu, op.z, result);
    return in_memory ? 15 : 8;
}

template <u8 Opcode>
int indexed_bit_instruction(Z80& cpu, u16 address) {
    constexpr Fields op(Opcode);
    const u8 value = cpu.read(address);
    if (op.x == test) {
        test_bit(cpu, op.y, value, high_byte(address));
        return 16;
    }
    const u8 result = modify<Opcode>(cpu, value);
    cpu.write(address, result);
    // The result goes to memory and, unless the z field names memory, to a register as well.
    if (op.z != kMemory) set_register(cpu, op.z, result);
    return 19;
}

constexpr auto kBitInstructions = []<int... Opcodes>(std::integer_sequence<int, Opcodes...>) {
    return std::array{bit_instruction<Opcodes>...};
}
(std::make_integer_sequence<int, 256>{});

constexpr auto kIndexedBitInstructions =
    []<int... Opcodes>(std::integer_sequence<int, Opcodes...>) {
    return std::array{indexed_bit_instruction<Opcodes>...};
}
(std::make_integer_sequence<int, 256>{});

}  // namespace

int bit_group(Z80& cpu) { return kBitInstructions[next_opcode(cpu)](cpu); }

int indexed_bit_group(Z80& cpu, u16 index) {
    // The displacement comes first, and the opcode is read as data: R does not count it.
    const u16 address = index + next_displacement(cpu);
    return kIndexedBitInstructions[next_byte(cpu)](cpu, address);
}

}  // namespace z80
