/*
 * Maps the 256 opcodes to handlers at compile time and runs the processor from that map. Two
 * tables of specialised functions are made from it, kRuns for the first byte of an instruction and
 * kPrefixedRuns for a byte behind a prefix. step() takes a pending interrupt first, idles if
 * halted, and otherwise fetches an opcode and calls its entry in kRuns. A prefix's function
 * fetches the next byte itself and passes on what has been gathered, so one step covers the
 * prefixes and their opcode. Software interrupts, divide errors and outside requests all enter
 * through interrupt().
 */
#include "panel/cores/i8088/cpu.h"

#include <array>
#include <utility>

#include "panel/cores/i8088/arithmetic.h"
#include "panel/cores/i8088/control.h"
#include "panel/cores/i8088/transfers.h"

namespace i8088 {
namespace {

// The charge of an opcode mapped without a cycle count, of a step spent halted, and of a run of
// prefixes that reaches the limit.
constexpr int kPlainCycles = 4;
constexpr int kAluCycles = 8;
// Added by interrupt() itself, so an INT instruction costs this on top of its own opcode's charge.
constexpr int kInterruptCycles = 51;

/// The real chip would read a segment full of prefixes for ever.
constexpr int kMostPrefixes = 15;

// The register field selects the operation, so the operand is decoded here and handed on; decoding
// again would consume further bytes. The field values not listed do no more than use up the
// address bytes.
void byte_group(Instruction& i) {
    const EA ea = i.decode();
    switch (ea.reg) {
    case 0: count_rm<Alu::add, u8>(i, ea); break;  // INC
    case 1: count_rm<Alu::sub, u8>(i, ea); break;  // DEC
    }
}

void word_group(Instruction& i) {
    const EA ea = i.decode();
    switch (ea.reg) {
    case 0: count_rm<Alu::add, u16>(i, ea); break;          // INC
    case 1: count_rm<Alu::sub, u16>(i, ea); break;          // DEC
    // The target is read before call_to() pushes, so a target held in the stack area is not
    // overwritten first.
    case 2: call_to(i, i.get<u16>(ea)); break;              // CALL near
    case 3: call_to(i, i.load_pointer(ea.address)); break;  // CALL far
    case 4: i.cpu.ip = i.get<u16>(ea); break;               // JMP near
    case 5: jump_to(i, i.load_pointer(ea.address)); break;  // JMP far
    case 6: i.push(i.get<u16>(ea)); break;                  // PUSH
    }
}

// Bits 3 and 4 of the opcode number the segment: 0x2E >> 3 is 5, and 5 & 3 is 1, CS. If several
// such prefixes come in a row, the last one counts.
void segment_prefix(Instruction& i) { i.segment_prefix = static_cast<Segment>(i.opcode >> 3 & 3); }
void repne_prefix(Instruction& i) { i.repeat = Repeat::while_unequal; }
void rep_prefix(Instruction& i) { i.repeat = Repeat::while_equal; }

using Handler = void (*)(Instruction&);

// The defaults decide what an unmapped opcode does: 0x9B, for one, runs nop() for four cycles and
// takes no operand bytes.
struct Opcode {
    Handler run = nop;
    int cycles = kPlainCycles;
    bool is_prefix = false;
};

struct OpcodeMap : std::array<Opcode, 256> {
    /// One handler for each opcode from `first` on.
    constexpr void row(int first, std::initializer_list<Handler> handlers,
                       int cycles = kPlainCycles) {
        // at() checks the index, and the map is built in a constant expression, so a row that runs
        // past 0xFF stops the build. An entry mapped twice goes unnoticed, and the later one wins.
        for (const Handler handler : handlers) at(first++) = {handler, cycles};
    }
    /// Eight opcodes that differ in their register field.
    constexpr void octet(int first, Handler handler) {
        for (int reg = 0; reg < 8; ++reg) row(first + reg, {handler});
    }
    constexpr void prefix(int opcode, Handler handler) { at(opcode) = {handler, 0, true}; }
};

// Each operation owns a block of eight opcodes starting at eight times its number. For `sub`,
// number 5, that is 0x28 to 0x2B for the operand forms and 0x2C and 0x2D for the accumulator. The
// last two of each block are left to other maps.
template <Alu... op>
constexpr void map_alu_rows(OpcodeMap& map) {
    (map.row(8 * static_cast<int>(op),
             {alu_rm_reg<op, u8>, alu_rm_reg<op, u16>, alu_reg_rm<op, u8>, alu_reg_rm<op, u16>},
             kAluCycles),
     ...);
    (map.row(8 * static_cast<int>(op) + 4, {alu_acc_imm<op, u8>, alu_acc_imm<op, u16>}), ...);
}

constexpr void map_arithmetic(OpcodeMap& map) {
    using enum Alu;
    map_alu_rows<add, or_, adc, sbb, and_, sub, xor_, cmp>(map);
    map.row(0x27, {decimal_adjust<+1>});  // DAA
    map.row(0x2F, {decimal_adjust<-1>});  // DAS
    map.row(0x37, {ascii_adjust<+1>});    // AAA
    map.row(0x3F, {ascii_adjust<-1>});    // AAS
    map.octet(0x40, count_reg<add>);      // INC
    map.octet(0x48, count_reg<sub>);      // DEC
    map.row(0x80, {alu_rm_imm<u8>, alu_rm_imm<u16>}, kAluCycles);
    // 0x82 does the same as 0x80. 0x83 has a word operand but a byte immediate, which is
    // sign-extended.
    map.row(0x82, {alu_rm_imm<u8>, alu_rm_imm<u16, i8>}, kAluCycles);
    map.row(0x84, {test_rm_reg<u8>, test_rm_reg<u16>});
    map.row(0x98, {cbw, cwd});
    map.row(0xA8, {test_acc_imm<u8>, test_acc_imm<u16>});
    map.row(0xD0, {shift_rm<u8>, shift_rm<u16>, shift_rm<u8>, shift_rm<u16>, aam, aad});
    map.row(0xF6, {unary_group<u8>, unary_group<u16>});
    map.row(0xFE, {byte_group, word_group});
}

constexpr void map_transfers(OpcodeMap& map) {
    using enum StringOp;
    map.row(0x06, {push_segment, pop_segment});  // ES
    map.row(0x0E, {push_segment});               // CS
    map.row(0x16, {push_segment, pop_segment});  // SS
    map.row(0x1E, {push_segment, pop_segment});  // DS
    map.octet(0x50, push_reg);
    map.octet(0x58, pop_reg);
    map.row(0x86, {xchg_rm_reg<u8>, xchg_rm_reg<u16>});
    map.row(0x88, {mov_rm_reg<u8>, mov_rm_reg<u16>, mov_reg_rm<u8>, mov_reg_rm<u16>});
    map.row(0x8C, {mov_rm_segment, lea, mov_segment_rm, pop_rm});
    map.octet(0x90, xchg_acc_reg);
    map.row(0x9C, {pushf, popf, sahf, lahf});
    map.row(0xA0, {mov_acc_direct<u8>, mov_acc_direct<u16>});
    map.row(0xA2, {mov_direct_acc<u8>, mov_direct_acc<u16>});
    map.row(0xA4, {string<movs, u8>, string<movs, u16>, string<cmps, u8>, string<cmps, u16>});
    // 0xA8 and 0xA9 belong to TEST, which is why the string instructions do not form one row.
    map.row(0xAA, {string<stos, u8>, string<stos, u16>, string<lods, u8>, string<lods, u16>});
    map.row(0xAE, {string<scas, u8>, string<scas, u16>});
    map.octet(0xB0, mov_reg_imm<u8>);
    map.octet(0xB8, mov_reg_imm<u16>);
    map.row(0xC4, {load_pointer<es>, load_pointer<ds>, mov_rm_imm<u8>, mov_rm_imm<u16>});
    map.row(0xD7, {xlat});
    map.row(0xE4, {input<u8>, input<u16>, output<u8>, output<u16>});  // a fixed port
    map.row(0xEC, {input<u8>, input<u16>, output<u8>, output<u16>});  // the port in DX
}

template <int... code>
constexpr void map_conditional_jumps(OpcodeMap& map, std::integer_sequence<int, code...>) {
    // The numbers 0 to 15 become template arguments, so 0x75 runs jump_on_condition<5>, JNZ.
    map.row(0x70, {jump_on_condition<code>...});
}

constexpr void map_control(OpcodeMap& map) {
    map_conditional_jumps(map, std::make_integer_sequence<int, 16>());
    map.row(0x9A, {call_far});
    // The first two must still consume their operand bytes, or the instruction stream would fall
    // out of step.
    map.row(0xC0, {skip_rm_imm, skip_rm_imm, return_near, return_near});
    map.row(0xCA, {return_far, return_far, int3, int_imm, into, iret});
    map.octet(0xD8, skip_rm);
    map.row(0xE0, {loopnz, loopz, loop, jcxz});
    map.row(0xE8, {call_near, jump_near, jump_far, jump_short});
    map.row(0xF4, {hlt, cmc});
    map.row(0xF8, {write_flag<carry>, write_flag<carry>});
    map.row(0xFA, {write_flag<interrupt_enable>, write_flag<interrupt_enable>});
    map.row(0xFC, {write_flag<direction>, write_flag<direction>});
}

constexpr void map_prefixes(OpcodeMap& map) {
    for (const int opcode : {0x26, 0x2E, 0x36, 0x3E}) map.prefix(opcode, segment_prefix);
    // Marked as a prefix although its handler does nothing, so that a segment or repeat prefix
    // before it still reaches the opcode behind it.
    map.prefix(0xF0, nop);  // LOCK
    map.prefix(0xF2, repne_prefix);
    map.prefix(0xF3, rep_prefix);
}

// Has to be constexpr, as run() takes its entry as a compile-time constant. The four maps fill
// separate opcodes, so the order of the calls does not matter.
constexpr OpcodeMap kOpcodes = [] {
    OpcodeMap map{};
    map_arithmetic(map);
    map_transfers(map);
    map_control(map);
    map_prefixes(map);
    return map;
}();

/// What the prefixes so far have said, handed on to the opcode that follows them.
struct Prefixes {
    Repeat repeat = Repeat::once;
    Segment segment = kNoSegmentPrefix;
    int count = 0;
};

using Run = int (*)(Cpu8088&, Prefixes);
// Declared ahead because run() indexes this table while the table is made of run()'s own
// instances.
extern const std::array<Run, 256> kPrefixedRuns;

/// Charges for what has run, once it has run: the timer and the video status, which read the
/// count through the bus, see it as it was when the instruction began.
int charge(Cpu8088& cpu, int cycles) {
    cpu.cycles += cycles;
    return cycles;
}

/// One opcode with its handler inlined: the instruction under way lives in registers, and its
/// opcode is a constant. Without a prefix before it, so are the prefixes' choices.
template <u8 code, bool prefixed>
[[gnu::flatten]] int run(Cpu8088& cpu, Prefixes prefixes) {
    constexpr Opcode kOpcode = kOpcodes[code];
    Instruction instruction{cpu, code};
    if constexpr (prefixed) {
        instruction.repeat = prefixes.repeat;
        instruction.segment_prefix = prefixes.segment;
    }
    kOpcode.run(instruction);
    if constexpr (kOpcode.is_prefix) {
        // The fifteenth prefix ends the step without fetching more. What the prefixes said is
        // dropped, no instruction is counted, and the next step starts afresh at the following
        // byte.
        if (++prefixes.count == kMostPrefixes) return charge(cpu, kPlainCycles);
        // The next byte is fetched within the same step, so no interrupt can come between a prefix
        // and its opcode. Just the final opcode is charged and counted.
        const u8 next = instruction.fetch<u8>();
        return kPrefixedRuns[next](
            cpu, {instruction.repeat, instruction.segment_prefix, prefixes.count});
    } else {
        ++cpu.instructions;
        return charge(cpu, kOpcode.cycles);
    }
}

template <bool prefixed>
constexpr std::array<Run, 256> runs() {
    // The lambda is called at once with the numbers 0 to 255, which gives it the opcodes as a pack
    // to instantiate run() with.
    return []<u32... code>(std::integer_sequence<u32, code...>) {
        return std::array<Run, 256>{run<code, prefixed>...};
    }
    (std::make_integer_sequence<u32, 256>{});
}

constexpr std::array<Run, 256> kPrefixedRuns = runs<true>();
constexpr std::array<Run, 256> kRuns = runs<false>();

int execute(Cpu8088& cpu) {
    // This temporary instruction serves the fetch alone, which moves IP past the opcode. run()
    // builds its own.
    const u8 code = Instruction{cpu}.fetch<u8>();
    return kRuns[code](cpu, {});
}

}  // namespace

void Cpu8088::reset() {
    regs = {};
    segs = {};
    // Execution starts at F000:FFF0, which is physical address 0xFFFF0, sixteen bytes below the
    // end of the first megabyte.
    segs[cs] = 0xF000;
    ip = 0xFFF0;
    flags = kFixedFlags;
    halted = interrupt_pending = false;
    cycles = instructions = repetitions = 0;
}

int Cpu8088::step() {
    // Tested before `halted`, so that a request can wake a halted processor. While interrupts are
    // disabled the request stays pending, and a halted processor goes on idling.
    if (interrupt_pending && (flags & interrupt_enable)) {
        interrupt_pending = false;
        interrupt(interrupt_vector);
        // Returned without charge(), as interrupt() has already added these cycles.
        return kInterruptCycles;
    }
    // Time must pass even while halted, or a device that goes by the cycle count would never get
    // to raise the interrupt that ends the halt.
    if (halted) return charge(*this, kPlainCycles);
    return execute(*this);
}

void Cpu8088::interrupt(u8 vector) {
    Instruction entry{*this};
    // The order mirrors iret(), which pops IP, CS and then the flags. The flags are saved before
    // the two bits are cleared below, so that the return restores them.
    entry.push(flags);
    entry.push(segs[cs]);
    entry.push(ip);
    base::set_bits(flags, interrupt_enable | trap, false);
    // A vector is a four-byte far pointer in a table at address 0: vector 0x21 is read from 0x84.
    jump_to(entry, entry.load_pointer(vector * 4));
    halted = false;
    cycles += kInterruptCycles;
}

}  // namespace i8088
