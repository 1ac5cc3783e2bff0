/*
 * Interprets ARM2 code, one instruction per step(). A step fetches a word, moves R15 past it,
 * tests the condition in the top four bits and calls the handler that bits 27 to 20 select from a
 * table built at compile time. Handlers are templates over those bits, so choosing a variant costs
 * nothing at run time. They all see R15 already advanced by 4: operand() adds the other 4 that
 * programs expect, and a jump is just a write to R15.
 */
#include "panel/cores/arm2/cpu.h"

#include <utility>

#include "panel/cores/arm2/shifter.h"

namespace arm2 {
namespace {

using base::bit;
using base::bits;

constexpr u32 kAlways = 0xE;  // the condition AL
constexpr u32 kSwiVector = 0x08;
constexpr u32 kWordAligned = ~3u;

/// The register fields, as all but the multiplies have them.
struct Opcode {
    u32 word;

    int rn() const { return bits(word, 16, 4); }
    int rd() const { return bits(word, 12, 4); }
    int rs() const { return bits(word, 8, 4); }
    int rm() const { return bits(word, 0, 4); }
    Shift shift_kind() const { return static_cast<Shift>(bits(word, 5, 2)); }
    u32 shift_amount() const { return bits(word, 7, 5); }
    // Bits 11 to 4 all zero spell LSL by the constant 0, which changes neither value nor carry.
    bool unshifted() const { return bits(word, 4, 8) == 0; }
};

/// Bits 27 to 20 of an opcode, which choose the instruction and its variant at compile time.
struct Form {
    u32 byte;

    // Takes the bit's number in the full opcode: form[25] is bit 5 of `byte`.
    constexpr bool operator[](int opcode_bit) const { return bit(byte, opcode_bit - 20); }
    constexpr u32 group() const { return byte >> 5; }

    constexpr bool immediate_operand() const { return (*this)[25]; }
    constexpr bool accumulates() const { return (*this)[21]; }
    constexpr bool sets_flags() const { return (*this)[20]; }

    // For transfers the same bits mean other things. Bit 25 marks an immediate in data processing,
    // but a register offset here.
    constexpr bool register_offset() const { return (*this)[25]; }
    constexpr bool pre_indexed() const { return (*this)[24]; }
    constexpr bool upwards() const { return (*this)[23]; }
    constexpr bool single_byte() const { return (*this)[22]; }
    constexpr bool writes_back() const { return (*this)[21]; }
    constexpr bool loads() const { return (*this)[20]; }
};

// Spelt out because the compiler does not unroll a loop of calls.
inline u32 load_word(const CpuArm& cpu, u32 address) {
    u32 word = cpu.read(address);
    word |= cpu.read(address + 1) << 8;
    word |= cpu.read(address + 2) << 16;
    return word | cpu.read(address + 3) << 24;
}

inline void store_word(const CpuArm& cpu, u32 address, u32 word) {
    cpu.write(address, base::low_byte(word));
    cpu.write(address + 1, base::low_byte(word >> 8));
    cpu.write(address + 2, base::low_byte(word >> 16));
    cpu.write(address + 3, base::low_byte(word >> 24));
}

/// The pipeline shows: as an operand, R15 is two instructions ahead.
inline u32 operand(const CpuArm& cpu, int n) {
    if (n == kPc) [[unlikely]]
        return cpu.r[kPc] + 4;
    return cpu.r[n];
}

inline void set_result(CpuArm& cpu, int n, u32 value) {
    cpu.r[n] = value;
    if (n == kPc) [[unlikely]]
        cpu.r[kPc] &= kWordAligned;
}

inline bool carry_flag(const CpuArm& cpu) { return cpu.psr & carry; }

// `negative` is bit 31, the sign bit itself, so masking the result yields N with no shift.
constexpr u32 nz_of(u32 result) { return (result & negative) | (result == 0) * zero; }

inline void set_flags(CpuArm& cpu, u32 mask, u32 flags) { cpu.psr = (cpu.psr & ~mask) | flags; }

template <Form form>
Shifted second_operand(const CpuArm& cpu, Opcode op) {
    if (form.immediate_operand()) {
        // An immediate is 8 bits rotated right by twice the field that rs() reads. An operand
        // field of 0x4FF gives 0xFF rotated by 8, or 0xFF000000, and carry takes bit 31. With no
        // rotation the old carry passes through.
        return shift(Shift::ror, {base::low_byte(op.word), carry_flag(cpu)}, 2 * op.rs());
    }
    const Shifted in{operand(cpu, op.rm()), carry_flag(cpu)};
    if (op.unshifted()) [[likely]]
        return in;
    // Bit 4 set takes the amount from a register, where zero means no shift; a constant zero can
    // mean 32 or RRX, hence the two functions.
    if (bit(op.word, 4)) return shift(op.shift_kind(), in, base::low_byte(cpu.r[op.rs()]));
    return shift_by_constant(op.shift_kind(), in, op.shift_amount());
}

// The order is that of opcode bits 24 to 21, which data_processing() casts to this type. Its test
// for the four flag-only operations also needs tst to cmn to stay adjacent.
enum class Alu { and_, eor, sub, rsb, add, adc, sbc, rsc, tst, teq, cmp, cmn, orr, mov, bic, mvn };

struct AluResult {
    u32 value;
    u32 carry_and_overflow;
};

/// Subtraction adds the complement, which is why the ARM's carry means "no borrow".
constexpr AluResult add_with_carry(u32 a, u32 b, bool carry_in) {
    // The 33rd bit of the sum is the carry. 5 - 3 is 5 + 0xFFFFFFFC + 1 = 0x100000002: value 2,
    // carry set, no borrow. 3 - 5 gives 0xFFFFFFFE with carry clear. Overflow means that both
    // inputs differ in sign from the sum.
    const u64 wide = u64{a} + b + carry_in;
    const auto sum = static_cast<u32>(wide);
    return {sum, static_cast<u32>(wide >> 32) * carry | bit((a ^ sum) & (b ^ sum), 31) * overflow};
}

template <Alu alu>
constexpr AluResult compute(u32 a, Shifted second, u32 psr) {
    const u32 b = second.value;
    // Logical operations take C from the shifter and hand back the old V, because
    // data_processing() replaces all four flags.
    const u32 logical_flags = second.carry * carry | (psr & overflow);
    switch (alu) {
    case Alu::and_:
    case Alu::tst: return {a & b, logical_flags};
    case Alu::eor:
    case Alu::teq: return {a ^ b, logical_flags};
    case Alu::orr: return {a | b, logical_flags};
    case Alu::bic: return {a & ~b, logical_flags};
    case Alu::mov: return {b, logical_flags};
    case Alu::mvn: return {~b, logical_flags};
    case Alu::add:
    case Alu::cmn: return add_with_carry(a, b, false);
    case Alu::adc: return add_with_carry(a, b, psr & carry);
    case Alu::sub:
    case Alu::cmp: return add_with_carry(a, ~b, true);
    case Alu::sbc: return add_with_carry(a, ~b, psr & carry);
    case Alu::rsb: return add_with_carry(b, ~a, true);
    case Alu::rsc: return add_with_carry(b, ~a, psr & carry);
    }
}

template <Form form>
int data_processing(CpuArm& cpu, Opcode op) {
    constexpr auto alu = static_cast<Alu>(bits(form.byte, 1, 4));
    constexpr bool only_tests = alu >= Alu::tst && alu <= Alu::cmn;
    const auto [value, carry_and_overflow] =
        compute<alu>(operand(cpu, op.rn()), second_operand<form>(cpu, op), cpu.psr);
    // TST, TEQ, CMP and CMN set the flags even when bit 20 is clear, as they have no other result.
    if (form.sets_flags() || only_tests) {
        set_flags(cpu, negative | zero | carry | overflow, nz_of(value) | carry_and_overflow);
    }
    if (!only_tests) set_result(cpu, op.rd(), value);
    return 1;
}

/// MUL and MLA, where the fields of Rd and Rn have changed places.
template <Form form>
int multiply(CpuArm& cpu, Opcode op) {
    const u32 product = cpu.r[op.rm()] * cpu.r[op.rs()] + (form.accumulates() ? cpu.r[op.rd()] : 0);
    cpu.r[op.rn()] = product;
    // C and V stay as they were.
    if (form.sets_flags()) set_flags(cpu, negative | zero, nz_of(product));
    return 3;
}

/// LDR and STR.
template <Form form>
int single_transfer(CpuArm& cpu, Opcode op) {
    u32 offset = bits(op.word, 0, 12);
    if (form.register_offset()) {
        const Shifted in{cpu.r[op.rm()], carry_flag(cpu)};
        // Only the value is used: a transfer leaves the flags alone, whatever the shifter carries
        // out.
        offset = shift_by_constant(op.shift_kind(), in, op.shift_amount()).value;
    }
    const u32 origin = operand(cpu, op.rn());
    const u32 moved = form.upwards() ? origin + offset : origin - offset;
    const u32 address = form.pre_indexed() ? moved : origin;

    if (form.loads()) {
        set_result(cpu, op.rd(),
                   form.single_byte() ? cpu.read(address) : load_word(cpu, address & kWordAligned));
    } else if (form.single_byte()) {
        cpu.write(address, base::low_byte(cpu.r[op.rd()]));
    } else {
        store_word(cpu, address & kWordAligned, cpu.r[op.rd()]);
    }
    // Post-indexing moves the base whether or not bit 21 asks for it.
    if (form.writes_back() || !form.pre_indexed()) cpu.r[op.rn()] = moved;
    return 3;
}

/// LDM and STM. Whichever way the base moves, the lowest register has the lowest address.
template <Form form>
int block_transfer(CpuArm& cpu, Opcode op) {
    const u32 list = bits(op.word, 0, 16);
    const u32 length = 4 * std::popcount(list);
    const u32 origin = cpu.r[op.rn()];
    const u32 moved = form.upwards() ? origin + length : origin - length;

    u32 address = form.upwards() ? origin : moved;
    // With base 0x1000 and three registers, the first address is 0x1000 going up, or 0x1004 if
    // pre-indexed; going down it is 0xFF8, or 0xFF4 if pre-indexed. The loop then climbs in all
    // four cases.
    if (form.pre_indexed() == form.upwards()) address += 4;
    // `rest & (rest - 1)` drops the lowest set bit, so registers go in rising order.
    for (u32 rest = list; rest; rest &= rest - 1, address += 4) {
        u32& reg = cpu.r[std::countr_zero(rest)];
        if (form.loads()) {
            reg = load_word(cpu, address);
        } else {
            store_word(cpu, address, reg);
        }
    }
    // A base that was itself loaded keeps the loaded value. A stored base goes out unchanged, as
    // it moves only after the loop.
    if (form.writes_back() && !(form.loads() && bit(list, op.rn()))) cpu.r[op.rn()] = moved;
    return 4;
}

template <bool links>
int branch(CpuArm& cpu, Opcode op) {
    // R15 already holds the address of the next instruction, which is the return address.
    if (links) cpu.r[kLink] = cpu.r[kPc];
    // Up and down again: 24 signed bits, counted in words.
    cpu.r[kPc] = operand(cpu, kPc) + (static_cast<i32>(op.word << 8) >> 6);
    return 3;
}

int software_interrupt(CpuArm& cpu, Opcode) {
    ++cpu.software_interrupts;
    cpu.r[kLink] = std::exchange(cpu.r[kPc], kSwiVector);
    return 3;
}

int coprocessor(CpuArm& cpu, Opcode) {
    ++cpu.unimplemented;
    // step() does nothing more until the owner clears `halted`.
    cpu.halted = true;
    return 1;
}

/// The multiplies hide in an encoding that no shift uses.
template <Form form>
int multiply_or_data_processing(CpuArm& cpu, Opcode op) {
    if (bits(op.word, 4, 4) == 0b1001) [[unlikely]]
        return multiply<form>(cpu, op);
    return data_processing<form>(cpu, op);
}

using Instruction = int (*)(CpuArm&, Opcode);

template <Form form>
constexpr Instruction decode() {
    // A multiply needs bits 23 and 22 clear, so of the data operations only AND, EOR, TST and TEQ
    // in register form pay for the run-time test.
    if constexpr (form.group() == 0b000 && !form[23] && !form[22]) {
        return multiply_or_data_processing<form>;
    } else if constexpr (form.group() <= 0b001) {
        return data_processing<form>;
    } else if constexpr (form.group() <= 0b011) {
        return single_transfer<form>;
    } else if constexpr (form.group() == 0b100) {
        return block_transfer<form>;
    } else if constexpr (form.group() == 0b101) {
        return branch<form[24]>;
    } else {
        return form.group() == 0b111 && form[24] ? software_interrupt : coprocessor;
    }
}

constexpr auto kInstructions = []<u32... byte>(std::integer_sequence<u32, byte...>) {
    return std::array{decode<Form{byte}>()...};
}
(std::make_integer_sequence<u32, 256>{});

/// For each value of NZCV, a bit for each of the sixteen conditions that holds.
constexpr auto kConditions = [] {
    std::array<u16, 16> table{};
    for (u32 flags = 0; flags < table.size(); ++flags) {
        const bool n = bit(flags, 3), z = bit(flags, 2), c = bit(flags, 1), v = bit(flags, 0);
        // EQ, CS, MI, VS, HI, GE, GT and AL; each is followed by its opposite.
        for (int code = 0; const bool met : {z, c, n, v, c && !z, n == v, n == v && !z, true}) {
            // A condition that holds sets its even bit, otherwise its opposite's odd bit. For Z
            // and C alone, as after comparing equal values, bits 0, 2, 5, 7, 9, 10, 13 and 14 are
            // set. Bit 15 never is.
            table[flags] |= 1 << (code + !met);
            code += 2;
        }
    }
    return table;
}();

inline bool holds(const CpuArm& cpu, u32 condition) {
    // The flags are the top four bits of `psr`, so the shift gives NZCV as the table's index.
    return condition == kAlways || bit(kConditions[cpu.psr >> 28], condition);
}

}  // namespace

// The four calls of the fetch take most of a step, so the usual instruction is kept on a straight
// path from here to its end.
int CpuArm::step() {
    if (halted) [[unlikely]]
        return 0;
    const u32 word = load_word(*this, r[kPc]);
    r[kPc] += 4;
    ++instructions;
    // A skipped instruction still counts and costs 1; R15 has already passed it.
    if (!holds(*this, word >> 28)) [[unlikely]]
        return 1;
    return kInstructions[bits(word, 20, 8)](*this, {word});
}

}  // namespace arm2
