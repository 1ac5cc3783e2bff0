// The opcode map. A dot stands for either bit and "ss" for the size; where patterns overlap, the
// later one wins, and what none takes is illegal. Addressing modes are not checked.
//
// NBCD, CHK and TRAPV are illegal here. ABCD, SBCD, MOVEP, CMPM and the memory forms of ADDX and
// SUBX have no pattern of their own, so they run as the general instruction whose register modes
// they occupy: AND, OR, a dynamic bit instruction, EOR, ADD and SUB.
//
// Most instructions are compiled once for each mode of their operands, which then costs them no
// decoding at run time.

#include "panel/cores/m68000/decode.h"

#include <array>
#include <string_view>
#include <utility>

#include "panel/cores/m68000/control.h"
#include "panel/cores/m68000/moves.h"

namespace m68000 {
namespace {

/// Opcode bits 3 to 8 hold the modes of the two operands of a move, and bits 3 to 5 the mode of
/// the one operand of most other instructions.
constexpr int kModeBits = 6;
using Variants = std::array<Instruction, 1 << kModeBits>;

/// The instruction for opcodes whose low `mode_bits` bits of the modes are `modes`. It sees
/// them as constants, and its decoding of the operands folds away.
template <Instruction instruction, int mode_bits, u32 modes>
[[gnu::flatten]] int in_modes(Cpu68000& cpu, Opcode op) {
    constexpr u32 kField = ((1u << mode_bits) - 1) << 3;
    return instruction(cpu, {(op.word & ~kField) | modes << 3});
}

template <Instruction instruction, int mode_bits>
constexpr Variants kVariants = []<u32... modes>(std::integer_sequence<u32, modes...>) {
    return Variants{in_modes<instruction, mode_bits, modes % (1 << mode_bits)>...};
}
(std::make_integer_sequence<u32, 1 << kModeBits>{});

// An instruction compiled for each mode of its operand, or of both operands of a move.
template <Instruction instruction>
constexpr const Variants& kByMode = kVariants<instruction, 3>;
template <Instruction instruction>
constexpr const Variants& kByModes = kVariants<instruction, 6>;

struct Encoding {
    std::string_view pattern;
    Variants variants;

    constexpr Encoding(std::string_view pattern, Instruction instruction) : pattern(pattern) {
        variants.fill(instruction);
    }
    constexpr Encoding(std::string_view pattern, const Variants& variants)
        : pattern(pattern), variants(variants) {}
};

template <class T>
constexpr Encoding kSized[] = {
    {"0000 0000 ss.. ....", kByMode<from_immediate<Alu::or_, T>>},   // ORI
    {"0000 0010 ss.. ....", kByMode<from_immediate<Alu::and_, T>>},  // ANDI
    {"0000 0100 ss.. ....", kByMode<from_immediate<Alu::sub, T>>},   // SUBI
    {"0000 0110 ss.. ....", kByMode<from_immediate<Alu::add, T>>},   // ADDI
    {"0000 1010 ss.. ....", kByMode<from_immediate<Alu::eor, T>>},   // EORI
    {"0000 1100 ss.. ....", kByMode<from_immediate<Alu::cmp, T>>},   // CMPI

    {"0100 0000 ss.. ....", kByMode<negx<T>>},
    {"0100 0010 ss.. ....", kByMode<clr<T>>},
    {"0100 0100 ss.. ....", kByMode<neg<T>>},
    {"0100 0110 ss.. ....", kByMode<invert<T>>},  // NOT
    {"0100 1010 ss.. ....", kByMode<tst<T>>},

    {"0101 ...0 ss.. ....", kByMode<from_quick<Alu::add, T>>},  // ADDQ
    {"0101 ...0 ss00 1...", quick_to_address<Alu::add>},
    {"0101 ...1 ss.. ....", kByMode<from_quick<Alu::sub, T>>},  // SUBQ
    {"0101 ...1 ss00 1...", quick_to_address<Alu::sub>},

    {"1000 ...0 ss.. ....", kByMode<to_register<Alu::or_, T>>},
    {"1000 ...1 ss.. ....", kByMode<from_register<Alu::or_, T>>},
    {"1001 ...0 ss.. ....", kByMode<to_register<Alu::sub, T>>},
    {"1001 ...1 ss.. ....", kByMode<from_register<Alu::sub, T>>},
    {"1001 ...1 ss00 0...", extended<Alu::sub, T>},  // SUBX
    {"1011 ...0 ss.. ....", kByMode<to_register<Alu::cmp, T>>},
    {"1011 ...1 ss.. ....", kByMode<from_register<Alu::eor, T>>},
    {"1100 ...0 ss.. ....", kByMode<to_register<Alu::and_, T>>},
    {"1100 ...1 ss.. ....", kByMode<from_register<Alu::and_, T>>},
    {"1101 ...0 ss.. ....", kByMode<to_register<Alu::add, T>>},
    {"1101 ...1 ss.. ....", kByMode<from_register<Alu::add, T>>},
    {"1101 ...1 ss00 0...", extended<Alu::add, T>},  // ADDX

    {"1110 .... ss.0 0...", shift_register<Shift::arithmetic, T>},
    {"1110 .... ss.0 1...", shift_register<Shift::logical, T>},
    {"1110 .... ss.1 0...", shift_register<Shift::rotate_through_x, T>},
    {"1110 .... ss.1 1...", shift_register<Shift::rotate, T>},
};

constexpr Encoding kOthers[] = {
    {"0000 0000 0011 1100", immediate_to<Alu::or_, ccr>},
    {"0000 0010 0011 1100", immediate_to<Alu::and_, ccr>},
    {"0000 1010 0011 1100", immediate_to<Alu::eor, ccr>},
    {"0000 0000 0111 1100", privileged<immediate_to<Alu::or_, whole_sr>>},
    {"0000 0010 0111 1100", privileged<immediate_to<Alu::and_, whole_sr>>},
    {"0000 1010 0111 1100", privileged<immediate_to<Alu::eor, whole_sr>>},
    {"0000 1000 .... ....", kByMode<static_bit>},
    {"0000 ...1 .... ....", kByMode<dynamic_bit>},

    {"0001 .... .... ....", kByModes<move<u8>>},
    {"0001 ...0 01.. ....", illegal},  // there is no MOVEA.B
    {"0010 .... .... ....", kByModes<move<u32>>},
    {"0010 ...0 01.. ....", kByMode<movea<u32>>},
    {"0011 .... .... ....", kByModes<move<u16>>},
    {"0011 ...0 01.. ....", kByMode<movea<u16>>},
    {"0111 ...0 .... ....", moveq},

    {"0100 0000 11.. ....", kByMode<move_from_sr>},
    {"0100 0100 11.. ....", kByMode<move_to<ccr>>},
    {"0100 0110 11.. ....", privileged<move_to<whole_sr>>},
    {"0100 1010 11.. ....", kByMode<tas>},
    {"0100 1010 1111 1100", illegal},

    // These need an address, which a register does not have.
    {"0100 ...1 11.. ....", kByMode<lea>},
    {"0100 ...1 1100 ....", illegal},
    {"0100 1000 01.. ....", kByMode<pea>},
    {"0100 1000 0100 ....", illegal},
    {"0100 1000 10.. ....", kByMode<movem_to_memory<u16>>},
    {"0100 1000 11.. ....", kByMode<movem_to_memory<u32>>},
    {"0100 1000 1010 0...", movem_push<u16>},
    {"0100 1000 1110 0...", movem_push<u32>},
    {"0100 1100 10.. ....", kByMode<movem_to_registers<u16>>},
    {"0100 1100 11.. ....", kByMode<movem_to_registers<u32>>},
    {"0100 1.00 1.00 ....", illegal},
    {"0100 1110 10.. ....", kByMode<jsr>},
    {"0100 1110 11.. ....", kByMode<jmp>},
    {"0100 1110 1.00 ....", illegal},

    {"0100 1000 0100 0...", swap},
    {"0100 1000 1000 0...", ext<u8, u16>},
    {"0100 1000 1100 0...", ext<u16, u32>},
    {"0100 1110 0100 ....", trap},
    {"0100 1110 0101 0...", link},
    {"0100 1110 0101 1...", unlk},
    {"0100 1110 0110 0...", privileged<move_to_usp>},
    {"0100 1110 0110 1...", privileged<move_from_usp>},
    {"0100 1110 0111 000.", nop},  // RESET too: there are no devices to hear it
    {"0100 1110 0111 0010", privileged<stop>},
    {"0100 1110 0111 0011", privileged<return_with<whole_sr>>},  // RTE
    {"0100 1110 0111 0100", skip_extension},                     // the 68010's RTD
    {"0100 1110 0111 0101", rts},
    {"0100 1110 0111 0111", return_with<ccr>},  // RTR
    {"0100 1110 0111 101.", skip_extension},    // the 68010's MOVEC

    {"0101 .... 11.. ....", kByMode<scc>},
    {"0101 .... 1100 1...", dbcc},
    // A displacement byte of $00 announces a word and, as on the 68020, $FF a long.
    {"0110 .... .... ....", bcc<u8>},
    {"0110 .... 0000 0000", bcc<u16>},
    {"0110 .... 1111 1111", bcc<u32>},
    {"0110 0001 .... ....", bsr<u8>},
    {"0110 0001 0000 0000", bsr<u16>},
    {"0110 0001 1111 1111", bsr<u32>},

    {"1000 ...0 11.. ....", kByMode<divide<u32, u16>>},
    {"1000 ...1 11.. ....", kByMode<divide<i32, i16>>},
    {"1001 ...0 11.. ....", kByMode<to_address<Alu::sub, u16>>},
    {"1001 ...1 11.. ....", kByMode<to_address<Alu::sub, u32>>},
    {"1011 ...0 11.. ....", kByMode<to_address<Alu::cmp, u16>>},
    {"1011 ...1 11.. ....", kByMode<to_address<Alu::cmp, u32>>},
    {"1100 ...0 11.. ....", kByMode<multiply<u16>>},
    {"1100 ...1 11.. ....", kByMode<multiply<i16>>},
    {"1100 ...1 0100 0...", exg<data_direct, data_direct>},
    {"1100 ...1 0100 1...", exg<address_direct, address_direct>},
    {"1100 ...1 1000 1...", exg<data_direct, address_direct>},
    {"1101 ...0 11.. ....", kByMode<to_address<Alu::add, u16>>},
    {"1101 ...1 11.. ....", kByMode<to_address<Alu::add, u32>>},
    {"1110 0... 11.. ....", shift_memory},

    {"1010 .... .... ....", emulator_trap<vectors::kLineA>},
    {"1111 .... .... ....", emulator_trap<vectors::kLineF>},
};

using Table = std::array<Instruction, 0x10000>;

void enter(Table& table, std::span<const Encoding> encodings, u32 size_code = 0) {
    for (const auto& [pattern, variants] : encodings) {
        u32 fixed = 0, free = 0;
        for (const char c : pattern) {
            if (c == ' ') continue;
            fixed = fixed << 1 | (c == '1');
            free = free << 1 | (c == '.');
        }
        fixed |= size_code << 6;
        // Counts through every combination of the free bits.
        u32 varied = 0;
        do {
            const u32 opcode = fixed | varied;
            table[opcode] = variants[base::bits(opcode, 3, kModeBits)];
            varied = (varied - free) & free;
        } while (varied != 0);
    }
}

Table make_table() {
    Table table;
    table.fill(illegal);
    enter(table, kSized<u8>, 0);
    enter(table, kSized<u16>, 1);
    enter(table, kSized<u32>, 2);
    enter(table, kOthers);
    return table;
}

}  // namespace

const Table kInstructions = make_table();

}  // namespace m68000
