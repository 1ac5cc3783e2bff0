// The opcode map. A dot stands for either bit and "ss" for the size; where patterns overlap, the
// later one wins, and what none takes is illegal. Addressing modes are not checked.
//
// NBCD, CHK and TRAPV are illegal here. ABCD, SBCD, MOVEP, CMPM and the memory forms of ADDX and
// SUBX have no pattern of their own, so they run as the general instruction whose register modes
// they occupy: AND, OR, a dynamic bit instruction, EOR, ADD and SUB.

#include "panel/cores/m68000/decode.h"

#include <string_view>

#include "panel/cores/m68000/control.h"
#include "panel/cores/m68000/moves.h"

namespace m68000 {
namespace {

struct Encoding {
    std::string_view pattern;
    Instruction instruction;
};

template <class T>
constexpr Encoding kSized[] = {
    {"0000 0000 ss.. ....", from_immediate<Alu::or_, T>},   // ORI
    {"0000 0010 ss.. ....", from_immediate<Alu::and_, T>},  // ANDI
    {"0000 0100 ss.. ....", from_immediate<Alu::sub, T>},   // SUBI
    {"0000 0110 ss.. ....", from_immediate<Alu::add, T>},   // ADDI
    {"0000 1010 ss.. ....", from_immediate<Alu::eor, T>},   // EORI
    {"0000 1100 ss.. ....", from_immediate<Alu::cmp, T>},   // CMPI

    {"0100 0000 ss.. ....", negx<T>},
    {"0100 0010 ss.. ....", clr<T>},
    {"0100 0100 ss.. ....", neg<T>},
    {"0100 0110 ss.. ....", invert<T>},  // NOT
    {"0100 1010 ss.. ....", tst<T>},

    {"0101 ...0 ss.. ....", from_quick<Alu::add, T>},  // ADDQ
    {"0101 ...0 ss00 1...", quick_to_address<Alu::add>},
    {"0101 ...1 ss.. ....", from_quick<Alu::sub, T>},  // SUBQ
    {"0101 ...1 ss00 1...", quick_to_address<Alu::sub>},

    {"1000 ...0 ss.. ....", to_register<Alu::or_, T>},
    {"1000 ...1 ss.. ....", from_register<Alu::or_, T>},
    {"1001 ...0 ss.. ....", to_register<Alu::sub, T>},
    {"1001 ...1 ss.. ....", from_register<Alu::sub, T>},
    {"1001 ...1 ss00 0...", extended<Alu::sub, T>},  // SUBX
    {"1011 ...0 ss.. ....", to_register<Alu::cmp, T>},
    {"1011 ...1 ss.. ....", from_register<Alu::eor, T>},
    {"1100 ...0 ss.. ....", to_register<Alu::and_, T>},
    {"1100 ...1 ss.. ....", from_register<Alu::and_, T>},
    {"1101 ...0 ss.. ....", to_register<Alu::add, T>},
    {"1101 ...1 ss.. ....", from_register<Alu::add, T>},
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
    {"0000 1000 .... ....", static_bit},
    {"0000 ...1 .... ....", dynamic_bit},

    {"0001 .... .... ....", move<u8>},
    {"0001 ...0 01.. ....", illegal},  // there is no MOVEA.B
    {"0010 .... .... ....", move<u32>},
    {"0010 ...0 01.. ....", movea<u32>},
    {"0011 .... .... ....", move<u16>},
    {"0011 ...0 01.. ....", movea<u16>},
    {"0111 ...0 .... ....", moveq},

    {"0100 0000 11.. ....", move_from_sr},
    {"0100 0100 11.. ....", move_to<ccr>},
    {"0100 0110 11.. ....", privileged<move_to<whole_sr>>},
    {"0100 1010 11.. ....", tas},
    {"0100 1010 1111 1100", illegal},

    // These need an address, which a register does not have.
    {"0100 ...1 11.. ....", lea},
    {"0100 ...1 1100 ....", illegal},
    {"0100 1000 01.. ....", pea},
    {"0100 1000 0100 ....", illegal},
    {"0100 1000 10.. ....", movem_to_memory<u16>},
    {"0100 1000 11.. ....", movem_to_memory<u32>},
    {"0100 1000 1010 0...", movem_push<u16>},
    {"0100 1000 1110 0...", movem_push<u32>},
    {"0100 1100 10.. ....", movem_to_registers<u16>},
    {"0100 1100 11.. ....", movem_to_registers<u32>},
    {"0100 1.00 1.00 ....", illegal},
    {"0100 1110 10.. ....", jsr},
    {"0100 1110 11.. ....", jmp},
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

    {"0101 .... 11.. ....", scc},
    {"0101 .... 1100 1...", dbcc},
    {"0110 .... .... ....", bcc},
    {"0110 0001 .... ....", bsr},

    {"1000 ...0 11.. ....", divide<u32, u16>},
    {"1000 ...1 11.. ....", divide<i32, i16>},
    {"1001 ...0 11.. ....", to_address<Alu::sub, u16>},
    {"1001 ...1 11.. ....", to_address<Alu::sub, u32>},
    {"1011 ...0 11.. ....", to_address<Alu::cmp, u16>},
    {"1011 ...1 11.. ....", to_address<Alu::cmp, u32>},
    {"1100 ...0 11.. ....", multiply<u16>},
    {"1100 ...1 11.. ....", multiply<i16>},
    {"1100 ...1 0100 0...", exg<data_direct, data_direct>},
    {"1100 ...1 0100 1...", exg<address_direct, address_direct>},
    {"1100 ...1 1000 1...", exg<data_direct, address_direct>},
    {"1101 ...0 11.. ....", to_address<Alu::add, u16>},
    {"1101 ...1 11.. ....", to_address<Alu::add, u32>},
    {"1110 0... 11.. ....", shift_memory},

    {"1010 .... .... ....", emulator_trap<vectors::kLineA>},
    {"1111 .... .... ....", emulator_trap<vectors::kLineF>},
};

using Table = std::array<Instruction, 0x10000>;

void enter(Table& table, std::span<const Encoding> encodings, u32 size_code = 0) {
    for (const auto& [pattern, instruction] : encodings) {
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
            table[fixed | varied] = instruction;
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
