/*
 * Decodes every opcode byte into an instruction for a handler table built at compile time. Single
 * opcodes win; the rest are split into group fields, and combinations with no use become `nop` or
 * `skip` instead of stopping the processor.
 */
#include "single/cores/small6502/cpu.h"

#include "base/mos6502/execute.h"

namespace cpu6502 {
inline namespace subset {
namespace {

using namespace mos6502;

constexpr u8 kStaImmediate = 0x89;
constexpr u8 kStxIndexed = 0x9E;

/// A store costs one cycle more than a read and a modification two, whatever the mode or page.
constexpr int cycles_of(Op op, Mode mode) {
    if (mode == Mode::accumulator || kind_of(op) == Kind::read) return read_cycles(mode);
    return read_cycles(mode) + (kind_of(op) == Kind::store ? 1 : 2);
}

constexpr Instruction decode(u8 opcode) {
    if (const auto single = single_opcode(opcode)) return *single;
    const Fields fields(opcode);
    if (fields.cc == 3 || opcode == kStaImmediate) return {Op::nop};

    // $9E gets its mode by hand, without asking `group_mode`.
    const Mode mode = opcode == kStxIndexed ? Mode::absolute_x : group_mode(fields);
    if (mode == Mode::implied) return {Op::nop};

    Op op = fields.op();
    // Only the operation is replaced: the mode stays, and the cycles below are worked out for
    // `skip`.
    if (mode == Mode::immediate && kind_of(op) != Kind::read) op = Op::skip;
    if (op == Op::bit && mode != Mode::zero_page && mode != Mode::absolute) op = Op::skip;
    return {
        .op = op,
        .mode = mode,
        .cycles = cycles_of(op, mode),
        .dummy_read = op == Op::stx || op == Op::sty,
    };
}

}  // namespace

constinit const Handlers<Cpu> Cpu::kHandlers = make_handlers<Cpu, decode>();

}  // namespace subset
}  // namespace cpu6502
