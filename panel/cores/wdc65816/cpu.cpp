#include "panel/cores/wdc65816/cpu.h"

#include <array>
#include <type_traits>
#include <utility>

#include "panel/cores/wdc65816/operations.h"

namespace wdc65816 {

template <class A, class I>
template <u8 opcode>
void Operations<A, I>::execute() {
    switch (opcode) {
    case 0xA9: return lda(immediate<A>());              // LDA #
    case 0xA5: return lda(data(zp()));                  // LDA dp
    case 0xB5: return lda(data(zpx(x())));              // LDA dp,X
    case 0xAD: return lda(data(abs()));                 // LDA abs
    case 0xBD: return lda(data(absx(x())));             // LDA abs,X
    case 0xB9: return lda(data(absx(y())));             // LDA abs,Y
    case 0xAF: return lda(data(fetch24()));             // LDA long
    case 0xBF: return lda(data(fetch24() + x()));       // LDA long,X
    case 0xB2: return lda(data(via(zp())));             // LDA (dp)
    case 0xA1: return lda(data(via(zpx(x()))));         // LDA (dp,X)
    case 0xB1: return lda(data(via(zp()) + y()));       // LDA (dp),Y
    case 0xA7: return lda(data(via_long(zp())));        // LDA [dp]
    case 0xB7: return lda(data(via_long(zp()) + y()));  // LDA [dp],Y
    case 0xA3: return lda(data(stacked()));             // LDA sr,S
    case 0xB3: return lda(data(via(stacked()) + y()));  // LDA (sr,S),Y

    case 0x85: return sta(zp());                  // STA dp
    case 0x95: return sta(zpx(x()));              // STA dp,X
    case 0x8D: return sta(abs());                 // STA abs
    case 0x9D: return sta(absx(x()));             // STA abs,X
    case 0x99: return sta(absx(y()));             // STA abs,Y
    case 0x8F: return sta(fetch24());             // STA long
    case 0x9F: return sta(fetch24() + x());       // STA long,X
    case 0x92: return sta(via(zp()));             // STA (dp)
    case 0x81: return sta(via(zpx(x())));         // STA (dp,X)
    case 0x91: return sta(via(zp()) + y());       // STA (dp),Y
    case 0x87: return sta(via_long(zp()));        // STA [dp]
    case 0x97: return sta(via_long(zp()) + y());  // STA [dp],Y
    case 0x83: return sta(stacked());             // STA sr,S
    case 0x93: return sta(via(stacked()) + y());  // STA (sr,S),Y

    case 0xA2: return ldx(immediate<I>());        // LDX #
    case 0xA6: return ldx(index(zp()));           // LDX dp
    case 0xB6: return ldx(index(zpx(y())));       // LDX dp,Y
    case 0xAE: return ldx(index(abs()));          // LDX abs
    case 0xBE: return ldx(index(absx(y())));      // LDX abs,Y
    case 0xA0: return ldy(immediate<I>());        // LDY #
    case 0xA4: return ldy(index(zp()));           // LDY dp
    case 0xB4: return ldy(index(zpx(x())));       // LDY dp,X
    case 0xAC: return ldy(index(abs()));          // LDY abs
    case 0xBC: return ldy(index(absx(x())));      // LDY abs,X
    case 0x86: return write_op(zp(), x());        // STX dp
    case 0x96: return write_op(zpx(y()), x());    // STX dp,Y
    case 0x8E: return write_op(abs(), x());       // STX abs
    case 0x84: return write_op(zp(), y());        // STY dp
    case 0x94: return write_op(zpx(x()), y());    // STY dp,X
    case 0x8C: return write_op(abs(), y());       // STY abs
    case 0x64: return write_op(zp(), A{0});       // STZ dp
    case 0x74: return write_op(zpx(x()), A{0});   // STZ dp,X
    case 0x9C: return write_op(abs(), A{0});      // STZ abs
    case 0x9E: return write_op(absx(x()), A{0});  // STZ abs,X

    case 0x69: return adc(immediate<A>());         // ADC #
    case 0x65: return adc(data(zp()));             // ADC dp
    case 0x75: return adc(data(zpx(x())));         // ADC dp,X
    case 0x6D: return adc(data(abs()));            // ADC abs
    case 0x7D: return adc(data(absx(x())));        // ADC abs,X
    case 0x79: return adc(data(absx(y())));        // ADC abs,Y
    case 0x6F: return adc(data(fetch24()));        // ADC long
    case 0x72: return adc(data(via(zp())));        // ADC (dp)
    case 0x61: return adc(data(via(zpx(x()))));    // ADC (dp,X)
    case 0x71: return adc(data(via(zp()) + y()));  // ADC (dp),Y
    case 0xE9: return sbc(immediate<A>());         // SBC #
    case 0xE5: return sbc(data(zp()));             // SBC dp
    case 0xF5: return sbc(data(zpx(x())));         // SBC dp,X
    case 0xED: return sbc(data(abs()));            // SBC abs
    case 0xFD: return sbc(data(absx(x())));        // SBC abs,X
    case 0xF9: return sbc(data(absx(y())));        // SBC abs,Y
    case 0xEF: return sbc(data(fetch24()));        // SBC long
    case 0xF2: return sbc(data(via(zp())));        // SBC (dp)
    case 0xE1: return sbc(data(via(zpx(x()))));    // SBC (dp,X)
    case 0xF1: return sbc(data(via(zp()) + y()));  // SBC (dp),Y

    case 0xC9: return cmp(immediate<A>());          // CMP #
    case 0xC5: return cmp(data(zp()));              // CMP dp
    case 0xD5: return cmp(data(zpx(x())));          // CMP dp,X
    case 0xCD: return cmp(data(abs()));             // CMP abs
    case 0xDD: return cmp(data(absx(x())));         // CMP abs,X
    case 0xD9: return cmp(data(absx(y())));         // CMP abs,Y
    case 0xC1: return cmp(data(via(zpx(x()))));     // CMP (dp,X)
    case 0xD1: return cmp(data(via(zp()) + y()));   // CMP (dp),Y
    case 0xE0: return cmp_op(x(), immediate<I>());  // CPX #
    case 0xE4: return cmp_op(x(), index(zp()));     // CPX dp
    case 0xEC: return cmp_op(x(), index(abs()));    // CPX abs
    case 0xC0: return cmp_op(y(), immediate<I>());  // CPY #
    case 0xC4: return cmp_op(y(), index(zp()));     // CPY dp
    case 0xCC: return cmp_op(y(), index(abs()));    // CPY abs

    case 0x09: return lda(a() | immediate<A>());     // ORA #
    case 0x05: return lda(a() | data(zp()));         // ORA dp
    case 0x0D: return lda(a() | data(abs()));        // ORA abs
    case 0x29: return lda(a() & immediate<A>());     // AND #
    case 0x25: return lda(a() & data(zp()));         // AND dp
    case 0x2D: return lda(a() & data(abs()));        // AND abs
    case 0x49: return lda(a() ^ immediate<A>());     // EOR #
    case 0x45: return lda(a() ^ data(zp()));         // EOR dp
    case 0x4D: return lda(a() ^ data(abs()));        // EOR abs
    case 0x89: return test(immediate<A>());          // BIT #
    case 0x24: return bit(data(zp()));               // BIT dp
    case 0x2C: return bit(data(abs()));              // BIT abs
    case 0x04: return test_and_change(zp(), true);   // TSB dp
    case 0x14: return test_and_change(zp(), false);  // TRB dp

    case 0x0A: return modify_a<asl>();     // ASL A
    case 0x06: return modify<asl>(zp());   // ASL dp
    case 0x0E: return modify<asl>(abs());  // ASL abs
    case 0x2A: return modify_a<rol>();     // ROL A
    case 0x26: return modify<rol>(zp());   // ROL dp
    case 0x2E: return modify<rol>(abs());  // ROL abs
    case 0x4A: return modify_a<lsr>();     // LSR A
    case 0x46: return modify<lsr>(zp());   // LSR dp
    case 0x4E: return modify<lsr>(abs());  // LSR abs
    case 0x6A: return modify_a<ror>();     // ROR A
    case 0x66: return modify<ror>(zp());   // ROR dp
    case 0x6E: return modify<ror>(abs());  // ROR abs

    case 0x1A: return modify_a<inc>();         // INC A
    case 0xE6: return modify<inc>(zp());       // INC dp
    case 0xF6: return modify<inc>(zpx(x()));   // INC dp,X
    case 0xEE: return modify<inc>(abs());      // INC abs
    case 0xFE: return modify<inc>(absx(x()));  // INC abs,X
    case 0x3A: return modify_a<dec>();         // DEC A
    case 0xC6: return modify<dec>(zp());       // DEC dp
    case 0xD6: return modify<dec>(zpx(x()));   // DEC dp,X
    case 0xCE: return modify<dec>(abs());      // DEC abs
    case 0xDE: return modify<dec>(absx(x()));  // DEC abs,X
    case 0xE8: return ldx(x() + 1);            // INX
    case 0xC8: return ldy(y() + 1);            // INY
    case 0xCA: return ldx(x() - 1);            // DEX
    case 0x88: return ldy(y() - 1);            // DEY

    case 0x10: return branch(!flag(negative));  // BPL
    case 0x30: return branch(flag(negative));   // BMI
    case 0x50: return branch(!flag(overflow));  // BVC
    case 0x70: return branch(flag(overflow));   // BVS
    case 0x90: return branch(!flag(carry));     // BCC
    case 0xB0: return branch(flag(carry));      // BCS
    case 0xD0: return branch(!flag(zero));      // BNE
    case 0xF0: return branch(flag(zero));       // BEQ
    case 0x80: return branch(true);             // BRA

    case 0x4C: return jmp(fetch16());                              // JMP abs
    case 0x6C: return jmp(r16(fetch16()));                         // JMP (abs)
    case 0x7C: return jmp(r16(in_program_bank(fetch16() + x())));  // JMP (abs,X)
    case 0x5C: return jml(fetch24());                              // JML long
    case 0xDC: return jml(r24(fetch16()));                         // JML [abs]
    case 0x20: return jsr(fetch16());                              // JSR abs
    case 0x22: return jsl(fetch24());                              // JSL long
    case 0x60: return rts();                                       // RTS
    case 0x6B: return rtl();                                       // RTL
    case 0x40: return rti();                                       // RTI
    case 0x00: return trap(0xFFFE, 0xFFE6);                        // BRK
    case 0x02: return trap(0xFFF4, 0xFFE4);                        // COP

    case 0x48: return push(a());                 // PHA
    case 0xDA: return push(x());                 // PHX
    case 0x5A: return push(y());                 // PHY
    case 0x08: return push8(status());           // PHP
    case 0x8B: return push8(cpu.dbr);            // PHB
    case 0x4B: return push8(cpu.pbr);            // PHK
    case 0x0B: return push(cpu.d);               // PHD
    case 0xF4: return push(fetch16());           // PEA
    case 0xD4: return push(r16(zp()));           // PEI
    case 0x62: return per();                     // PER
    case 0x68: return lda(pull<A>());            // PLA
    case 0xFA: return ldx(pull<I>());            // PLX
    case 0x7A: return ldy(pull<I>());            // PLY
    case 0x28: return set_status(pull8());       // PLP
    case 0xAB: return load(cpu.dbr, pull8());    // PLB
    case 0x2B: return load(cpu.d, pull<u16>());  // PLD

    case 0xAA: return ldx(cpu.a);          // TAX
    case 0xA8: return ldy(cpu.a);          // TAY
    case 0x8A: return lda(cpu.x);          // TXA
    case 0x98: return lda(cpu.y);          // TYA
    case 0x9B: return ldy(x());            // TXY
    case 0xBB: return ldx(y());            // TYX
    case 0xBA: return ldx(cpu.s);          // TSX
    case 0x9A: return set_s(cpu.x);        // TXS
    case 0x1B: return set_s(cpu.a);        // TCS
    case 0x3B: return load(cpu.a, cpu.s);  // TSC
    case 0x5B: return load(cpu.d, cpu.a);  // TCD
    case 0x7B: return load(cpu.a, cpu.d);  // TDC

    case 0x18: return set(carry, false);             // CLC
    case 0x38: return set(carry, true);              // SEC
    case 0x58: return set(irq_disable, false);       // CLI
    case 0x78: return set(irq_disable, true);        // SEI
    case 0xD8: return set(decimal, false);           // CLD
    case 0xF8: return set(decimal, true);            // SED
    case 0xB8: return set(overflow, false);          // CLV
    case 0xC2: return set_status(cpu.p & ~fetch());  // REP
    case 0xE2: return set_status(cpu.p | fetch());   // SEP
    case 0xFB: return xce();                         // XCE

    case 0xEA: return;                     // NOP
    case 0xCB: return;                     // WAI: no interrupt could end the wait
    case 0x42: ++cpu.pc; return;           // WDM
    case 0xDB: cpu.halted = true; return;  // STP
    }
    ++cpu.unimplemented;
    cpu.halted = true;
}

namespace {

/// One opcode at one width of A and of X and Y, with its operation inlined: the reference to the
/// core stays in a register, and nothing is decoded at run time.
template <class A, class I, u8 opcode>
[[gnu::flatten]] int run(Cpu65c816& cpu) {
    Operations<A, I>{{cpu}}.template execute<opcode>();
    return 3;
}

/// Indexed by M and X, bits 5 and 4 of P moved up above the opcode, and the opcode.
constexpr auto kInstructions = []<u32... index>(std::integer_sequence<u32, index...>) {
    using Instruction = int (*)(Cpu65c816&);
    return std::array<Instruction, sizeof...(index)>{
        run<std::conditional_t<(index & short_accumulator << 4) != 0, u8, u16>,
            std::conditional_t<(index & short_index << 4) != 0, u8, u16>, index & 0xFF>...};
}
(std::make_integer_sequence<u32, 0x400>{});

}  // namespace

int Cpu65c816::step() {
    if (halted) return 0;
    const u8 opcode = Addressing{*this}.fetch();
    ++instructions;
    const u32 widths = (p | forced_flags()) & (short_accumulator | short_index);
    return kInstructions[widths << 4 | opcode](*this);
}

}  // namespace wdc65816
