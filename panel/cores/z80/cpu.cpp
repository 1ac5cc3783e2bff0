// Decoding, done at compile time into one table for each meaning of HL, and interrupts.
#include "panel/cores/z80/cpu.h"

#include <string_view>

#include "panel/cores/z80/instructions.h"
#include "panel/cores/z80/prefixed.h"

namespace z80 {
namespace {

constexpr u16 kMode1Handler = 0x0038;
constexpr u16 kNmiHandler = 0x0066;

/// An opcode against eight bits, where a letter stands for either value.
constexpr bool matches(u8 opcode, std::string_view pattern) {
    // Characters run from bit 7 down. Each is compared with the digit that the bit is not, so a
    // letter can never fail: "000p0010" accepts $02 and $12.
    for (int n = 7; const char c : pattern) {
        if (c == (base::bit(opcode, n--) ? '0' : '1')) return false;
    }
    return true;
}

// Declared early because `decode_plain` puts its address in a table, while its body needs the
// tables that `decode_plain` helps to fill.
template <Index X>
int index_prefix(Z80& cpu);

template <Index X>
int bit_prefix(Z80& cpu) {
    return X == Index::hl ? bit_group(cpu) : indexed_bit_group(cpu, index_register<X>(cpu));
}

/// A DD or FD prefix that changes nothing is a step of its own, and the next one begins at the
/// opcode behind it.
int ignore_prefix(Z80& cpu) {
    // `index_prefix` has already fetched the opcode behind the prefix. Stepping back lets the next
    // `step` fetch it again, and the zero leaves only the prefix's own four T-states.
    --cpu.pc;
    return 0;
}

/// The instructions that name no register, or that DD and FD cannot redirect.
template <u8 Opcode>
constexpr Z80::Instruction decode_plain() {
    constexpr Fields op(Opcode);
    if (matches(Opcode, "000p0010")) return ld_at_rr_a<op.p % 2>;
    if (matches(Opcode, "000p1010")) return ld_a_at_rr<op.p % 2>;
    if (matches(Opcode, "000oo111")) return rotate_a<op.y % 4>;
    // The y field is 4 to 7 here, and the remainder makes it condition 0 to 3: $38 has y = 7,
    // which becomes 3, or C.
    if (matches(Opcode, "001cc000")) return conditional<jr_if, op.y % 4>;
    if (matches(Opcode, "11ccc000")) return conditional<ret_if, op.y>;
    if (matches(Opcode, "11ccc010")) return conditional<jp_if, op.y>;
    if (matches(Opcode, "11ccc100")) return conditional<call_if, op.y>;
    if (matches(Opcode, "11ooo110")) return alu_n<op.y>;
    if (matches(Opcode, "11aaa111")) return rst<8 * op.y>;
    switch (Opcode) {
    case 0x08: return ex_af;
    case 0x10: return djnz;
    case 0x18: return always<jr_if>;
    case 0x27: return daa;
    case 0x2F: return cpl;
    case 0x32: return ld_at_nn_a;
    case 0x37: return scf;
    case 0x3A: return ld_a_at_nn;
    case 0x3F: return ccf;
    case 0x76: return halt;
    case 0xC3: return always<jp_if>;
    case 0xC9: return ret;
    case 0xCD: return always<call_if>;
    case 0xD3: return out_n_a;
    case 0xD9: return exx;
    case 0xDB: return in_a_n;
    case 0xDD: return index_prefix<Index::ix>;
    case 0xEB: return ex_de_hl;
    case 0xED: return extended_group;
    case 0xF3: return di;
    case 0xFB: return ei;
    case 0xFD: return index_prefix<Index::iy>;
    default: return nop;
    }
}

template <u8 Opcode, Index X>
constexpr Z80::Instruction decode() {
    constexpr Fields op(Opcode);
    // This stays outside the test on `op.p` below, because the prefix redirects the destination
    // whichever pair is added, as in ADD IX,BC.
    if (matches(Opcode, "00pp1001")) return add_hl_rr<op.p, X>;
    if (matches(Opcode, "00rrr100")) return count_r<Sense::add, op.y, X>;
    if (matches(Opcode, "00rrr101")) return count_r<Sense::subtract, op.y, X>;
    if (matches(Opcode, "00rrr110")) return ld_r_n<op.y, X>;
    if (matches(Opcode, "01rrrsss") && Opcode != 0x76) return ld_r_r<op.y, op.z, X>;
    if (matches(Opcode, "10ooorrr")) return alu_r<op.y, op.z, X>;
    // Pair 2 is the one that a prefix renames. LD BC,nn behind DD thus falls through to
    // `ignore_prefix`.
    if (X == Index::hl || op.p == 2) {
        if (matches(Opcode, "00pp0001")) return ld_rr_nn<op.p, X>;
        if (matches(Opcode, "00pp0011")) return count_rr<Sense::add, op.p, X>;
        if (matches(Opcode, "00pp1011")) return count_rr<Sense::subtract, op.p, X>;
        if (matches(Opcode, "11pp0001")) return pop_rr<op.p, X>;
        if (matches(Opcode, "11pp0101")) return push_rr<op.p, X>;
    }
    switch (Opcode) {
    case 0x22: return ld_at_nn_hl<X>;
    case 0x2A: return ld_hl_at_nn<X>;
    case 0xCB: return bit_prefix<X>;
    case 0xE3: return ex_at_sp_hl<X>;
    case 0xE9: return jp_hl<X>;
    case 0xF9: return ld_sp_hl<X>;
    // A second prefix lands here too, so in a run of DD and FD the last one counts.
    default: return X == Index::hl ? decode_plain<Opcode>() : ignore_prefix;
    }
}

template <Index X>
constexpr auto kInstructions = []<int... Opcodes>(std::integer_sequence<int, Opcodes...>) {
    return std::array{decode<Opcodes, X>()...};
}
(std::make_integer_sequence<int, 256>{});

template <Index X>
int index_prefix(Z80& cpu) {
    return 4 + kInstructions<X>[next_opcode(cpu)](cpu);
}

}  // namespace

constinit const std::array<Z80::Instruction, 256> Z80::kUnprefixed = kInstructions<Index::hl>;

void Z80::irq(u8 v) {
    // A refused interrupt is not remembered; the caller has to offer it again.
    if (!iff1 || ei_delay > 0) return;
    // PC moved past HALT when it was fetched, so the handler returns to the instruction after it.
    iff1 = iff2 = halted = false;
    if (im == 1) {
        call(*this, kMode1Handler);
        cycles += 13;
    } else if (im == 2) {
        push(*this, pc);
        pc = read_word(*this, make_word(i, v & 0xFE));
        cycles += 19;
    } else if (matches(v, "11aaa111")) {
        // Mode 0 executes the byte on the bus, and RST is all that devices put there.
        cycles += kInstructions<Index::hl>[v](*this);
    }
}

void Z80::nmi() {
    // IFF2 keeps the old state for RETN to restore, so it must be copied before IFF1 is cleared.
    // Neither IFF1 nor the EI delay can hold an NMI off.
    iff2 = iff1;
    iff1 = halted = false;
    call(*this, kNmiHandler);
    cycles += 11;
}

}  // namespace z80
