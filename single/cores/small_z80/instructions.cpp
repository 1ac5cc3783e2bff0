// Decoding and the instructions. An opcode's low three bits are its column, and the three above
// them, `y`, name a register, a condition, an operation or (halved) a register pair.
#include <utility>

#include "base/bits.h"
#include "single/cores/small_z80/cpu.h"

namespace cpuz80 {
namespace {

constexpr int kBc = 0, kDe = 1, kHl = 2, kAf = 3;
constexpr int kMemory = 6;

u8 next_opcode(Cpu& cpu) {
    cpu.cycles += kOpcodeCycles;
    return cpu.fetch();
}

u8 load(Cpu& cpu, int code) { return code == kMemory ? cpu.read(cpu.rp(kHl)) : cpu.reg(code); }

void store(Cpu& cpu, int code, u8 v) {
    if (code == kMemory) return cpu.write(cpu.rp(kHl), v);
    cpu.reg(code) = v;
}

u16 read16(Cpu& cpu, u16 address) {
    const u8 low = cpu.read(address);
    return base::make_word(cpu.read(address + 1), low);
}

void write16(Cpu& cpu, u16 address, u16 v) {
    cpu.write(address, base::low_byte(v));
    cpu.write(address + 1, base::high_byte(v));
}

void advance(Cpu& cpu, int pair, int by) { cpu.set_rp(pair, cpu.rp(pair) + by); }

/// INC r and DEC r.
void count(Cpu& cpu, int code, int by) {
    const u8 before = load(cpu, code), result = before + by;
    store(cpu, code, result);
    cpu.szp(result);
    cpu.set_flag(kHalfCarry, (before ^ result) & 0x10);
    cpu.set_flag(kSubtract, by < 0);
}

void set_carry(Cpu& cpu, bool carry) {
    cpu.set_flag(kCarry, carry);
    cpu.set_flag(kHalfCarry | kSubtract, false);
}

u8 shift(Cpu& cpu, int operation, u8 v) {
    const auto out = [&](bool carry, u8 result) {
        set_carry(cpu, carry);
        return result;
    };
    const bool carry = cpu.flag(kCarry), top = v & 0x80, bottom = v & 0x01;
    switch (operation) {
    case 0: return out(top, v << 1 | top);             // RLC
    case 1: return out(bottom, v >> 1 | bottom << 7);  // RRC
    case 2: return out(top, v << 1 | carry);           // RL
    case 3: return out(bottom, v >> 1 | carry << 7);   // RR
    case 4: return out(top, v << 1);                   // SLA
    case 5: return out(bottom, v >> 1 | top << 7);     // SRA
    case 7: return out(bottom, v >> 1);                // SRL
    default: return out(carry, v);                     // the chip's undocumented SLL
    }
}

/// Leaves `wide` in HL, with the flags that all three 16-bit sums set.
void set_hl_sum(Cpu& cpu, u32 wide, bool subtract) {
    cpu.set_rp(kHl, wide);
    cpu.set_flag(kCarry, base::bit(wide, 16));
    cpu.set_flag(kSubtract, subtract);
}

/// ADC HL,rp and SBC HL,rp.
void carry_hl(Cpu& cpu, int pair, bool subtract) {
    const int operand = cpu.rp(pair) + cpu.flag(kCarry);
    set_hl_sum(cpu, cpu.rp(kHl) + (subtract ? -operand : operand), subtract);
    cpu.set_flag(kSign, cpu.h & 0x80);
    cpu.set_flag(kZero, cpu.rp(kHl) == 0);
}

void jump_relative(Cpu& cpu, bool taken) {
    const i8 displacement = static_cast<i8>(cpu.fetch());
    if (taken) cpu.pc += displacement;
}

void jump(Cpu& cpu, bool taken) {
    const u16 target = cpu.fetch16();
    if (taken) cpu.pc = target;
}

void call(Cpu& cpu, u16 target, bool taken = true) {
    if (taken) cpu.push16(std::exchange(cpu.pc, target));
}

void ret(Cpu& cpu, bool taken = true) {
    if (taken) cpu.pc = cpu.pop16();
}

void push(Cpu& cpu, int pair) {
    cpu.push16(pair == kAf ? base::make_word(cpu.a, cpu.f) : cpu.rp(pair));
}

void pop(Cpu& cpu, int pair) {
    const u16 v = cpu.pop16();
    if (pair != kAf) return cpu.set_rp(pair, v);
    cpu.a = base::high_byte(v);
    cpu.f = base::low_byte(v);
}

void exchange_stack_top(Cpu& cpu) {
    const u16 top = read16(cpu, cpu.sp);
    write16(cpu, cpu.sp, cpu.rp(kHl));
    cpu.set_rp(kHl, top);
}

void exchange_de_hl(Cpu& cpu) {
    std::swap(cpu.d, cpu.h);
    std::swap(cpu.e, cpu.l);
}

void complement(Cpu& cpu) {
    cpu.a = ~cpu.a;
    cpu.set_flag(kHalfCarry | kSubtract, true);
}

void block_load(Cpu& cpu, int direction, bool repeat) {
    do {
        cpu.write(cpu.rp(kDe), cpu.read(cpu.rp(kHl)));
        advance(cpu, kHl, direction);
        advance(cpu, kDe, direction);
        advance(cpu, kBc, -1);
        cpu.repetitions += repeat;
    } while (repeat && cpu.rp(kBc) != 0);
    cpu.set_flag(kParity, cpu.rp(kBc) != 0);
}

void block_compare(Cpu& cpu, int direction, bool repeat) {
    do {
        cpu.sub_a(cpu.read(cpu.rp(kHl)), false, true);
        advance(cpu, kHl, direction);
        advance(cpu, kBc, -1);
        cpu.repetitions += repeat;
    } while (repeat && cpu.rp(kBc) != 0 && !cpu.flag(kZero));
}

/// Behind CB.
void bit_group(Cpu& cpu) {
    const u8 opcode = next_opcode(cpu);
    const int y = base::bits(opcode, 3, 3), code = opcode & 7;
    const u8 v = load(cpu, code);
    switch (opcode >> 6) {
    case 0: {
        const u8 result = shift(cpu, y, v);
        cpu.szp(result);
        return store(cpu, code, result);
    }
    case 1:  // BIT
        cpu.set_flag(kZero, !base::bit(v, y));
        cpu.set_flag(kHalfCarry, true);
        return cpu.set_flag(kSubtract, false);
    case 2: return store(cpu, code, v & ~(1 << y));  // RES
    case 3: return store(cpu, code, v | 1 << y);     // SET
    }
}

/// Behind DD and FD.
void index_group(Cpu& cpu, u16& index) {
    const u8 opcode = next_opcode(cpu);
    const auto displaced = [&]() -> u16 { return index + static_cast<i8>(cpu.fetch()); };
    if ((opcode & 0xF8) == 0x70) {  // LD (IX+d),r
        cpu.write(displaced(), cpu.reg(opcode & 7));
    } else if ((opcode & 0xC7) == 0x46) {  // LD r,(IX+d)
        cpu.reg(base::bits(opcode, 3, 3)) = cpu.read(displaced());
    } else if (opcode == 0x36) {  // LD (IX+d),n
        const u16 address = displaced();
        cpu.write(address, cpu.fetch());
    }
    switch (opcode) {
    case 0x21: index = cpu.fetch16(); break;  // LD IX,nn
    case 0x23: ++index; break;                // INC IX
    case 0x2B: --index; break;                // DEC IX
    case 0xE1: index = cpu.pop16(); break;    // POP IX
    case 0xE5: cpu.push16(index); break;      // PUSH IX
    case 0xE9: cpu.pc = index; break;         // JP (IX)
    }
}

/// Behind ED.
void extended_group(Cpu& cpu) {
    const u8 opcode = next_opcode(cpu);
    const int pair = base::bits(opcode, 4, 2);
    switch (opcode & 0xCF) {
    case 0x42: return carry_hl(cpu, pair, true);                     // SBC HL,rp
    case 0x4A: return carry_hl(cpu, pair, false);                    // ADC HL,rp
    case 0x43: return write16(cpu, cpu.fetch16(), cpu.rp(pair));     // LD (nn),rp
    case 0x4B: return cpu.set_rp(pair, read16(cpu, cpu.fetch16()));  // LD rp,(nn)
    }
    const int direction = opcode & 0x08 ? -1 : 1;
    const bool repeat = opcode & 0x10;
    switch (opcode & 0xE7) {
    case 0xA0: return block_load(cpu, direction, repeat);     // LDI, LDD, LDIR, LDDR
    case 0xA1: return block_compare(cpu, direction, repeat);  // CPI, CPD, CPIR, CPDR
    }
    switch (opcode) {
    case 0x44: return cpu.sub_a(std::exchange(cpu.a, 0), false, false);  // NEG
    case 0x45: return ret(cpu);                                          // RETN
    case 0x4D: return ret(cpu);                                          // RETI
    }
}

/// $00 to $3F.
void first_quarter(Cpu& cpu, u8 opcode, int y) {
    const int pair = y / 2;
    switch (opcode & 0x07) {
    case 4: return count(cpu, y, 1);            // INC r
    case 5: return count(cpu, y, -1);           // DEC r
    case 6: return store(cpu, y, cpu.fetch());  // LD r,n
    }
    switch (opcode & 0x0F) {
    case 0x1: return cpu.set_rp(pair, cpu.fetch16());                     // LD rp,nn
    case 0x3: return advance(cpu, pair, 1);                               // INC rp
    case 0x9: return set_hl_sum(cpu, cpu.rp(kHl) + cpu.rp(pair), false);  // ADD HL,rp
    case 0xB: return advance(cpu, pair, -1);                              // DEC rp
    }
    if ((opcode & 0xE7) == 0x20) return jump_relative(cpu, cpu.cond(y - 4));  // JR cc,e
    if ((opcode & 0xE7) == 0x07) cpu.a = shift(cpu, y, cpu.a);  // RLCA, RRCA, RLA, RRA
    switch (opcode) {
    case 0x02: return cpu.write(cpu.rp(kBc), cpu.a);                // LD (BC),A
    case 0x0A: cpu.a = cpu.read(cpu.rp(kBc)); break;                // LD A,(BC)
    case 0x10: return jump_relative(cpu, --cpu.b != 0);             // DJNZ e
    case 0x12: return cpu.write(cpu.rp(kDe), cpu.a);                // LD (DE),A
    case 0x18: return jump_relative(cpu, true);                     // JR e
    case 0x1A: cpu.a = cpu.read(cpu.rp(kDe)); break;                // LD A,(DE)
    case 0x22: return write16(cpu, cpu.fetch16(), cpu.rp(kHl));     // LD (nn),HL
    case 0x2A: return cpu.set_rp(kHl, read16(cpu, cpu.fetch16()));  // LD HL,(nn)
    case 0x2F: return complement(cpu);                              // CPL
    case 0x32: return cpu.write(cpu.fetch16(), cpu.a);              // LD (nn),A
    case 0x37: return set_carry(cpu, true);                         // SCF
    case 0x3A: cpu.a = cpu.read(cpu.fetch16()); break;              // LD A,(nn)
    case 0x3F: return set_carry(cpu, !cpu.flag(kCarry));            // CCF
    }
}

/// $C0 to $FF.
void last_quarter(Cpu& cpu, u8 opcode, int y) {
    switch (opcode & 0x07) {
    case 0: return ret(cpu, cpu.cond(y));                  // RET cc
    case 2: return jump(cpu, cpu.cond(y));                 // JP cc,nn
    case 4: return call(cpu, cpu.fetch16(), cpu.cond(y));  // CALL cc,nn
    case 6: return cpu.alu(y, cpu.fetch());                // ALU A,n
    case 7: return call(cpu, 8 * y);                       // RST p
    }
    switch (opcode & 0x0F) {
    case 0x1: return pop(cpu, y / 2);
    case 0x5: return push(cpu, y / 2);
    }
    switch (opcode) {
    case 0xC3: return jump(cpu, true);                 // JP nn
    case 0xC9: return ret(cpu);                        // RET
    case 0xCD: return call(cpu, cpu.fetch16());        // CALL nn
    case 0xD3: return cpu.out(cpu.fetch(), cpu.a);     // OUT (n),A
    case 0xDB: cpu.a = cpu.in(cpu.fetch()); break;     // IN A,(n)
    case 0xE3: return exchange_stack_top(cpu);         // EX (SP),HL
    case 0xE9: cpu.pc = cpu.rp(kHl); break;            // JP (HL)
    case 0xEB: return exchange_de_hl(cpu);             // EX DE,HL
    case 0xF3: cpu.interrupts_enabled = false; break;  // DI
    case 0xF9: cpu.sp = cpu.rp(kHl); break;            // LD SP,HL
    case 0xFB: cpu.interrupts_enabled = true; break;   // EI
    case 0xCB: return bit_group(cpu);
    case 0xDD: return index_group(cpu, cpu.ix);
    case 0xED: return extended_group(cpu);
    case 0xFD: return index_group(cpu, cpu.iy);
    }
}

void execute(Cpu& cpu, u8 opcode) {
    constexpr u8 kHalt = 0x76;  // where LD (HL),(HL) would be
    if (opcode == kHalt) {
        cpu.halted = true;
        return;
    }
    const int y = base::bits(opcode, 3, 3);
    switch (opcode >> 6) {
    case 0: return first_quarter(cpu, opcode, y);
    case 1: return store(cpu, y, load(cpu, opcode & 7));  // LD r,r'
    case 2: return cpu.alu(y, load(cpu, opcode & 7));     // ALU A,r
    case 3: return last_quarter(cpu, opcode, y);
    }
}

/// With the opcode a constant, the compiler does the decoding.
template <u8 opcode>
[[gnu::flatten]] void handler(Cpu& cpu) {
    execute(cpu, opcode);
}

template <int... opcode>
constexpr auto list_handlers(std::integer_sequence<int, opcode...>) {
    return std::array{handler<opcode>...};
}

}  // namespace

const Cpu::Handlers Cpu::kHandlers = list_handlers(std::make_integer_sequence<int, 256>());

}  // namespace cpuz80
