/*
 * Decodes an opcode into its operation, mode and cycles, and builds the handler table from that at
 * compile time. `decode` tries the single opcodes first, then splits the byte into group fields
 * and jams on whatever `documented` refuses.
 */
#include "single/cores/nmos6502/cpu.h"

#include "base/mos6502/execute.h"

namespace cpu6502 {
inline namespace nmos {
namespace {

using namespace mos6502;

/// Whether the data sheet lists this member of a group.
constexpr bool documented(Op op, Mode mode) {
    const bool unindexed = mode == Mode::zero_page || mode == Mode::absolute;
    if (mode == Mode::implied) return false;
    switch (op) {
    case Op::skip: return false;
    case Op::bit: return unindexed;
    case Op::cpx:
    case Op::cpy: return unindexed || mode == Mode::immediate;
    case Op::stx:
    case Op::sty: return unindexed || mode == Mode::zero_page_x || mode == Mode::zero_page_y;
    // Only reads may be immediate, so $89, a store with an immediate operand, jams.
    default: return kind_of(op) == Kind::read || mode != Mode::immediate;
    }
}

constexpr Instruction decode(u8 opcode) {
    if (const auto single = single_opcode(opcode)) return single->with_page_penalty();
    const Fields fields(opcode);
    if (fields.cc == 3) return {Op::jam};

    const Op op = fields.op();
    const Mode mode = group_mode(fields);
    if (!documented(op, mode)) return {Op::jam};
    // Cycles are looked up only for a pair that `documented` has passed.
    return Instruction{op, mode, standard_cycles(op, mode)}.with_page_penalty();
}

}  // namespace

constinit const Handlers<Cpu> Cpu::kHandlers = make_handlers<Cpu, decode>();

}  // namespace nmos
}  // namespace cpu6502
