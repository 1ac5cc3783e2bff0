// The terms in which a core says what its opcodes mean, and the parts of the opcode map on which
// all the cores agree. Everything here is evaluated at compile time.
#pragma once

#include <optional>

#include "base/mos6502/core.h"

namespace mos6502 {

// clang-format off
enum class Op {
    ora, and_, eor, adc, sbc, lda, ldx, ldy, cmp, cpx, cpy, bit, skip,  // `skip` only reads
    sta, stx, sty,
    asl, rol, lsr, ror, dec, inc,
    bpl, bmi, bvc, bvs, bcc, bcs, bne, beq,
    jmp, jsr,
    brk, rti, rts, php, plp, pha, pla, clc, sec, cli, sei, clv, cld, sed,
    tax, tay, tsx, txa, tya, txs, inx, iny, dex, dey, nop,
    jam,
};
// clang-format on

/// What an operation does with its effective address: one kind for each run of `Op`.
enum class Kind { read, store, modify, branch, jump, implied, jam };

constexpr Kind kind_of(Op op) {
    if (op <= Op::skip) return Kind::read;
    if (op <= Op::sty) return Kind::store;
    if (op <= Op::inc) return Kind::modify;
    if (op <= Op::beq) return Kind::branch;
    if (op <= Op::jsr) return Kind::jump;
    return op <= Op::nop ? Kind::implied : Kind::jam;
}

struct Instruction {
    Op op;
    Mode mode = Mode::implied;
    int cycles = 2;             ///< a branch costs one more when it is taken
    bool page_penalty = false;  ///< a read or a taken branch pays a cycle for crossing a page
    bool dummy_read = false;    ///< a store reads its address first

    constexpr Instruction with_page_penalty() const { return {op, mode, cycles, true, dummy_read}; }
};

/// An opcode as aaabbbcc: within group cc, aaa picks the operation and bbb the addressing mode.
struct Fields {
    int aaa, bbb, cc;

    constexpr explicit Fields(u8 opcode) : aaa(opcode >> 5), bbb(opcode >> 2 & 7), cc(opcode & 3) {}

    /// For groups 0 to 2.
    constexpr Op op() const {
        using enum Op;
        constexpr Op kGroups[3][8] = {
            {skip, bit, skip, skip, sty, ldy, cpy, cpx},
            {ora, and_, eor, adc, sta, lda, cmp, sbc},
            {asl, rol, lsr, ror, stx, ldx, dec, inc},
        };
        return kGroups[cc][aaa];
    }
};

// The addressing modes by bbb for groups 1, 2 and 0. `implied` marks a column without any.
inline constexpr Mode modes_cc01[] = {
    Mode::indirect_x, Mode::zero_page,   Mode::immediate,  Mode::absolute,
    Mode::indirect_y, Mode::zero_page_x, Mode::absolute_y, Mode::absolute_x,
};
inline constexpr Mode modes[] = {
    Mode::immediate, Mode::zero_page,   Mode::accumulator, Mode::absolute,
    Mode::implied,   Mode::zero_page_x, Mode::implied,     Mode::absolute_x,
};
inline constexpr Mode modes_0[] = {
    Mode::immediate, Mode::zero_page,   Mode::implied, Mode::absolute,
    Mode::implied,   Mode::zero_page_x, Mode::implied, Mode::absolute_x,
};

/// The addressing mode of an opcode in groups 0 to 2. LDX and STX cannot index by X and take Y.
constexpr Mode group_mode(Fields fields) {
    const Mode mode = (fields.cc == 1 ? modes_cc01 : fields.cc == 2 ? modes : modes_0)[fields.bbb];
    if (fields.op() == Op::ldx || fields.op() == Op::stx) {
        if (mode == Mode::zero_page_x) return Mode::zero_page_y;
        if (mode == Mode::absolute_x) return Mode::absolute_y;
    }
    return mode;
}

/// What it costs to read an operand, short of any page penalty.
constexpr int read_cycles(Mode mode) {
    switch (mode) {
    case Mode::implied:
    case Mode::accumulator:
    case Mode::immediate: return 2;
    case Mode::zero_page: return 3;
    case Mode::indirect_y: return 5;
    case Mode::indirect_x: return 6;
    default: return 4;
    }
}

/// The data sheet's cycles for a group instruction. One that writes cannot gamble on the page, so
/// it always waits for the index to carry.
constexpr int standard_cycles(Op op, Mode mode) {
    const int cycles = read_cycles(mode);
    if (kind_of(op) == Kind::read || mode == Mode::accumulator) return cycles;
    const bool may_carry =
        mode == Mode::absolute_x || mode == Mode::absolute_y || mode == Mode::indirect_y;
    return cycles + may_carry + (kind_of(op) == Kind::modify ? 2 : 0);
}

/// The documented instructions that stand outside the groups.
constexpr std::optional<Instruction> single_opcode(u8 opcode) {
    using enum Op;
    using enum Mode;
    constexpr struct {
        u8 opcode;
        Instruction instruction;
    } kSingles[] = {
        {0x00, {brk, implied, 7}},  {0x40, {rti, implied, 6}},  {0x20, {jsr, absolute, 6}},
        {0x60, {rts, implied, 6}},  {0x4C, {jmp, absolute, 3}}, {0x6C, {jmp, indirect, 5}},
        {0x08, {php, implied, 3}},  {0x28, {plp, implied, 4}},  {0x48, {pha, implied, 3}},
        {0x68, {pla, implied, 4}},  {0x10, {bpl, relative, 2}}, {0x30, {bmi, relative, 2}},
        {0x50, {bvc, relative, 2}}, {0x70, {bvs, relative, 2}}, {0x90, {bcc, relative, 2}},
        {0xB0, {bcs, relative, 2}}, {0xD0, {bne, relative, 2}}, {0xF0, {beq, relative, 2}},
        {0x18, {clc, implied, 2}},  {0x38, {sec, implied, 2}},  {0x58, {cli, implied, 2}},
        {0x78, {sei, implied, 2}},  {0xB8, {clv, implied, 2}},  {0xD8, {cld, implied, 2}},
        {0xF8, {sed, implied, 2}},  {0xAA, {tax, implied, 2}},  {0xA8, {tay, implied, 2}},
        {0xBA, {tsx, implied, 2}},  {0x8A, {txa, implied, 2}},  {0x98, {tya, implied, 2}},
        {0x9A, {txs, implied, 2}},  {0xE8, {inx, implied, 2}},  {0xC8, {iny, implied, 2}},
        {0xCA, {dex, implied, 2}},  {0x88, {dey, implied, 2}},  {0xEA, {nop, implied, 2}},
    };
    for (const auto& single : kSingles) {
        if (single.opcode == opcode) return single.instruction;
    }
    return std::nullopt;
}

}  // namespace mos6502
