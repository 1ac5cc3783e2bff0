/*
 * Runs one instruction per `step`: it fetches a word, picks a group by the word's value, and the
 * group's method decodes the remaining fields. A register operand is resolved to its RAM address
 * and then handled like any other. Resolving an operand can fetch a symbol word or bump a
 * register, so it is done once per operand, source first. Results mostly go through `store`, which
 * sets the comparison flags on the way to memory.
 */
#include "single/cores/tms9900/cpu.h"

namespace cpu9900 {
namespace {

using base::bit;
using base::bits;

constexpr int kInstructionCycles = 6, kResetCycles = 10;
constexpr int kLinkRegister = 11;

}  // namespace

// Memory must be attached first: `wp` is read from addresses 0 and 1 and `pc` from 2 and 3, and
// the default hook gives zero for both.
void Cpu::reset() {
    wp = rd16(kResetVector);
    pc = rd16(kResetVector + 2);
    st = 0;
    cycles += kResetCycles;
}

int Cpu::step() {
    cycles += kInstructionCycles;
    const u16 word = fetch16();
    // The tests run from the top down, so each range is bounded above by the one before it. A word
    // in no group, such as 0x0000, costs its cycles and moves `pc` on, and does nothing else.
    if (word >= 0x4000) {
        dual_operand(word);
    } else if (word >= 0x2000) {
        register_operand(word);
    } else if (word >= 0x1000) {
        jump(word);
    } else if ((word & 0xFC00) == 0x0800) {
        shift(word);
    } else if ((word & 0xFC00) == 0x0400) {
        single_operand(word);
    } else if ((word & 0xFF00) == 0x0200) {
        immediate(word);
    }
    return kInstructionCycles;
}

// The high byte sits at the lower address.
u16 Cpu::rd16(u16 address) const {
    const u8 high = read(address);
    return base::make_word(high, read(address + 1));
}

void Cpu::wr16(u16 address, u16 value) const {
    write(address, base::high_byte(value));
    write(address + 1, base::low_byte(value));
}

u16 Cpu::addr_of(int ts, int s, bool& is_register) {
    const u16 place = register_address(s);
    is_register = ts == 0;
    switch (ts) {
    case 0: return place;        // Rn
    case 1: return rd16(place);  // *Rn
    case 2: {                    // @symbol(Rn); R0 cannot index
        // `pc` already stands past the instruction, so this takes the next word. When both
        // operands have symbols, the source's word comes first.
        const u16 symbol = fetch16();
        return s == 0 ? symbol : symbol + rd16(place);
    }
    default: {  // *Rn+ steps by two for bytes as well
        const u16 address = rd16(place);
        // The register moves on before the operand is used, so a second operand naming the same
        // register sees the new value.
        wr16(place, address + 2);
        return address;
    }
    }
}

u16 Cpu::operand_address(u32 field) {
    bool is_register = false;
    return addr_of(bits(field, 4, 2), bits(field, 0, 4), is_register);
}

// Reads the 16 bits both unsigned and signed: 0x8000 sets logical greater but not arithmetic
// greater, being -32768 as `i16`. Carry, overflow and parity are left alone.
u16 Cpu::set_cmp(u16 value) {
    set_flag(kLogicalGreater, value != 0);
    set_flag(kArithmeticGreater, i16(value) > 0);
    set_flag(kEqual, value == 0);
    return value;
}

bool Cpu::condition(int code) const {
    switch (code) {
    case 0x0: return true;                                        // JMP
    case 0x1: return !flag(kArithmeticGreater) && !flag(kEqual);  // JLT
    case 0x2: return flag(kLogicalGreater) && !flag(kEqual);      // JH
    case 0x3: return flag(kEqual);                                // JEQ
    case 0x4: return flag(kLogicalGreater);                       // on L> alone
    case 0x5: return flag(kArithmeticGreater);                    // JGT
    case 0x6: return !flag(kEqual);                               // JNE
    case 0x7: return !flag(kCarry);                               // JNC
    case 0x8: return flag(kCarry);                                // JOC
    case 0x9: return !flag(kOverflow);                            // JNO
    case 0xA: return !flag(kOddParity);                           // on even parity
    case 0xB: return flag(kOddParity);                            // JOP
    default: return false;
    }
}

void Cpu::jump(u16 word) {
    // The low byte counts words from the one after the jump: 0x10FF at 0x0100 gives 0x0102 - 2, a
    // jump to itself.
    if (condition(bits(word, 8, 4))) pc += 2 * i8(word);
}

void Cpu::immediate(u16 word) {
    const u16 operand = fetch16();
    const u16 place = register_address(bits(word, 0, 4));
    // 0x0281 has 4 in bits 5 to 7 and 1 in the low four, so it loads the operand into R1.
    switch (bits(word, 5, 3)) {
    case 0: store(place, rd16(place) + operand); break;  // AI
    case 1: set_cmp(rd16(place) - operand); break;       // CI
    case 2: store(place, rd16(place) & operand); break;  // ANDI
    case 3: store(place, rd16(place) | operand); break;  // ORI
    case 4: store(place, operand); break;                // LI
    case 5: st &= operand; break;
    case 6: st |= operand; break;
    }
}

void Cpu::single_operand(u16 word) {
    const u16 address = operand_address(word);
    const u16 value = rd16(address);
    switch (bits(word, 6, 4)) {
    // The target was worked out before the link register is written, so a BL through R11 still
    // goes to the old value. `pc` is past any symbol word by now, which makes it the return
    // address.
    case 0x1: wr16(register_address(kLinkRegister), pc); [[fallthrough]];  // BL
    case 0x0:
    case 0x9: pc = address; break;                         // B
    case 0x2: store(address, 0); break;                    // CLR
    case 0x3: store(address, -value); break;               // NEG
    case 0x4: store(address, ~value); break;               // INV
    case 0x5: store(address, value + 1); break;            // INC
    case 0x6: store(address, value + 2); break;            // INCT
    case 0x7: store(address, value - 1); break;            // DEC
    case 0x8: store(address, value - 2); break;            // DECT
    case 0xA: store(address, std::rotl(value, 8)); break;  // SWPB
    case 0xB: store(address, 0xFFFF); break;               // SETO
    case 0xC: set_cmp(value); break;
    }
}

void Cpu::shift(u16 word) {
    enum Kind { sra, srl, sla, src };
    const auto kind = static_cast<Kind>(bits(word, 8, 2));
    int count = bits(word, 4, 4);
    if (count == 0) count = bits(rd16(register_address(0)), 0, 4);

    const u16 place = register_address(bits(word, 0, 4));
    const u16 value = rd16(place);
    // Carry gets the last bit pushed out: for a count of 4, bit 12 going left and bit 3 going
    // right. A count still zero after looking in R0 has no such bit, so carry stays.
    if (count > 0) set_flag(kCarry, bit(value, kind == sla ? 16 - count : count - 1));
    switch (kind) {
    case sra: store(place, i16(value) >> count); break;
    case srl: store(place, value >> count); break;
    case sla: store(place, value << count); break;
    case src: store(place, std::rotr(value, count)); break;
    }
}

void Cpu::register_operand(u16 word) {
    const u16 source = rd16(operand_address(word));
    const u16 place = register_address(bits(word, 6, 4));
    const u16 value = rd16(place);
    switch (bits(word, 10, 2)) {
    // The equal flag holds the answer: COC sets it when the register has every one bit of the
    // source, CZC when it has none.
    case 0: set_cmp((source & ~value) != 0); break;  // COC
    case 1: set_cmp(source & value); break;          // CZC
    case 2: store(place, source ^ value); break;     // XOR
    case 3: {                                        // MPY
        // Both factors are read before the pair is written, since the high half replaces one of
        // them. 0x1000 times 0x0010 leaves 1 here and 0 in the next register.
        const u32 product = u32{value} * source;
        wr16(place, product >> 16);
        wr16(place + 2, product);
    }
    }
}

void Cpu::dual_operand(u16 word) {
    // A byte rides in the high half of a word, where the flags look for it.
    const bool bytes = bit(word, 12);
    const auto load = [&](u16 address) -> u16 {
        return bytes ? read(address) << 8 : rd16(address);
    };
    const u16 source = load(operand_address(word));
    const u16 address = operand_address(word >> 6);
    const u16 destination = load(address);

    u16 result = 0;
    switch (word >> 13) {
    case 2: result = destination & ~source; break;  // SZC
    case 3: result = destination - source; break;   // S
    case 4: set_cmp(destination - source); return;  // C
    case 5:                                         // A
        result = destination + source;
        // A sum that wrapped is smaller than either term: 0xFFFF + 1 leaves 0, below the source's
        // 1. Bytes wrap at the same place, as in 0xFF00 + 0x0100.
        set_flag(kCarry, result < source);
        break;
    case 6:  // MOV
        result = source;
        if (bytes) set_flag(kOddParity, !base::even_parity(base::high_byte(source)));
        break;
    case 7: result = destination | source; break;  // SOC
    }

    if (bytes) {
        // Only the addressed byte is written, so its neighbour in the word keeps its value.
        write(address, base::high_byte(set_cmp(result)));
    } else {
        store(address & ~1, result);
    }
}

}  // namespace cpu9900
