// An opcode is three octal digits, x y z. They are template parameters here, so each of the 256
// handlers compiles to just its own instruction.
#include "panel/cores/i8080/cpu.h"

#include <array>
#include <utility>

#include "panel/cores/i8080/operations.h"

namespace i8080 {
namespace {

// clang-format off
/// A conditional call or return stands here as not taken.
constexpr u8 kCycles[256] = {
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
     4, 10,  7,  5,  5,  5,  7,  4,  4, 10,  7,  5,  5,  5,  7,  4,  // 0x
     4, 10,  7,  5,  5,  5,  7,  4,  4, 10,  7,  5,  5,  5,  7,  4,  // 1x
     4, 10, 16,  5,  5,  5,  7,  4,  4, 10, 16,  5,  5,  5,  7,  4,  // 2x
     4, 10, 13,  5, 10, 10, 10,  4,  4, 10, 13,  5,  5,  5,  7,  4,  // 3x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 4x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 5x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 6x
     7,  7,  7,  7,  7,  7,  7,  7,  5,  5,  5,  5,  5,  5,  7,  5,  // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Bx
     5, 10, 10, 10, 11, 11,  7, 11,  5, 10, 10, 10, 11, 17,  7, 11,  // Cx
     5, 10, 10, 10, 11, 11,  7, 11,  5, 10, 10, 10, 11, 17,  7, 11,  // Dx
     5, 10, 10, 18, 11, 11,  7, 11,  5,  5, 10,  4, 11, 17,  7, 11,  // Ex
     5, 10, 10,  4, 11, 11,  7, 11,  5,  5, 10,  4, 11, 17,  7, 11,  // Fx
};
// clang-format on

constexpr int kTakenCycles = 6;  // on top of that, for the two stack accesses
constexpr int kInterruptCycles = 11;
constexpr int kHlt = 0x76;  // where MOV M,M would be

template <int y>
void load_or_store(Cpu8080& cpu) {
    switch (y) {
    case 0: cpu.write(get<Pair::bc>(cpu), cpu.a); break;                  // STAX B
    case 1: cpu.a = cpu.read(get<Pair::bc>(cpu)); break;                  // LDAX B
    case 2: cpu.write(get<Pair::de>(cpu), cpu.a); break;                  // STAX D
    case 3: cpu.a = cpu.read(get<Pair::de>(cpu)); break;                  // LDAX D
    case 4: write_word(cpu, fetch_word(cpu), get<Pair::hl>(cpu)); break;  // SHLD
    case 5: set<Pair::hl>(cpu, read_word(cpu, fetch_word(cpu))); break;   // LHLD
    case 6: cpu.write(fetch_word(cpu), cpu.a); break;                     // STA
    case 7: cpu.a = cpu.read(fetch_word(cpu)); break;                     // LDA
    }
}

template <int y>
void accumulator_group(Cpu8080& cpu) {
    switch (y) {
    case 0: rotate_left(cpu, base::bit(cpu.a, 7)); break;   // RLC
    case 1: rotate_right(cpu, base::bit(cpu.a, 0)); break;  // RRC
    case 2: rotate_left(cpu, cpu.flags.cy); break;          // RAL
    case 3: rotate_right(cpu, cpu.flags.cy); break;         // RAR
    case 4: daa(cpu); break;                                // DAA
    case 5: cpu.a = ~cpu.a; break;                          // CMA
    case 6: cpu.flags.cy = true; break;                     // STC
    case 7: cpu.flags.cy = !cpu.flags.cy; break;            // CMC
    }
}

/// Opcodes $00-$3F.
template <int y, int z>
void data_quarter(Cpu8080& cpu) {
    constexpr Reg reg{y};
    constexpr Pair pair{y >> 1};
    constexpr bool odd = y & 1;
    switch (z) {
    case 0: break;                                                                    // NOP
    case 1: odd ? dad(cpu, get<pair>(cpu)) : set<pair>(cpu, fetch_word(cpu)); break;  // DAD, LXI
    case 2: load_or_store<y>(cpu); break;
    case 3: set<pair>(cpu, get<pair>(cpu) + (odd ? -1 : +1)); break;  // DCX, INX
    case 4: count<reg>(cpu, +1); break;                               // INR
    case 5: count<reg>(cpu, -1); break;                               // DCR
    case 6: set<reg>(cpu, fetch(cpu)); break;                         // MVI
    case 7: accumulator_group<y>(cpu); break;
    }
}

template <int y>
void pop_group(Cpu8080& cpu) {
    switch (y) {
    case 0:
    case 2:
    case 4: set<Pair(y >> 1)>(cpu, pop(cpu)); break;  // POP
    case 6: set_psw(cpu, pop(cpu)); break;            // POP PSW
    case 1:
    case 3: cpu.pc = pop(cpu); break;            // RET
    case 5: cpu.pc = get<Pair::hl>(cpu); break;  // PCHL
    case 7: cpu.sp = get<Pair::hl>(cpu); break;  // SPHL
    }
}

template <int y>
void push_group(Cpu8080& cpu) {
    switch (y) {
    case 0:
    case 2:
    case 4: push(cpu, get<Pair(y >> 1)>(cpu)); break;  // PUSH
    case 6: push(cpu, psw(cpu)); break;                // PUSH PSW
    default: call(cpu, fetch_word(cpu)); break;        // CALL
    }
}

template <int y>
void assorted_group(Cpu8080& cpu) {
    switch (y) {
    case 0:
    case 1: cpu.pc = fetch_word(cpu); break;    // JMP
    case 2: cpu.out(fetch(cpu), cpu.a); break;  // OUT
    case 3: cpu.a = cpu.in(fetch(cpu)); break;  // IN
    case 4: xthl(cpu); break;                   // XTHL
    case 5: xchg(cpu); break;                   // XCHG
    case 6: cpu.inte = false; break;            // DI
    case 7: cpu.inte = true; break;             // EI
    }
}

int return_if(Cpu8080& cpu, bool taken) {
    if (!taken) return 0;
    cpu.pc = pop(cpu);
    return kTakenCycles;
}

// The condition is tested once the address has been read, so that less is held across the bus.

template <int y>
void jump_if(Cpu8080& cpu) {
    const u16 target = fetch_word(cpu);
    if (condition<y>(cpu.flags)) cpu.pc = target;
}

template <int y>
int call_if(Cpu8080& cpu) {
    const u16 target = fetch_word(cpu);
    if (!condition<y>(cpu.flags)) return 0;
    call(cpu, target);
    return kTakenCycles;
}

/// Opcodes $C0-$FF. Returns the cycles beyond the table's.
template <int y, int z>
int control_quarter(Cpu8080& cpu) {
    switch (z) {
    case 0: return return_if(cpu, condition<y>(cpu.flags));
    case 1: pop_group<y>(cpu); break;
    case 2: jump_if<y>(cpu); break;
    case 3: assorted_group<y>(cpu); break;
    case 4: return call_if<y>(cpu);
    case 5: push_group<y>(cpu); break;
    case 6: alu<Alu{y}>(cpu, fetch(cpu)); break;  // ADI to CPI
    case 7: call(cpu, 8 * y); break;              // RST
    }
    return 0;
}

template <int opcode>
int execute(Cpu8080& cpu) {
    constexpr int x = opcode >> 6, y = opcode >> 3 & 7, z = opcode & 7;
    int cycles = kCycles[opcode];
    if constexpr (opcode == kHlt) {
        cpu.halted = true;
    } else if constexpr (x == 0) {
        data_quarter<y, z>(cpu);
    } else if constexpr (x == 1) {
        set<Reg{y}>(cpu, get<Reg{z}>(cpu));  // MOV
    } else if constexpr (x == 2) {
        alu<Alu{y}>(cpu, get<Reg{z}>(cpu));  // ADD to CMP
    } else {
        cycles += control_quarter<y, z>(cpu);
    }
    cpu.cycles += cycles;
    return cycles;
}

template <int... opcode>
constexpr auto list_handlers(std::integer_sequence<int, opcode...>) {
    return std::array{execute<opcode>...};
}

}  // namespace

constinit const std::array<int (*)(Cpu8080&), 256> Cpu8080::kHandlers =
    list_handlers(std::make_integer_sequence<int, 256>());

void Cpu8080::interrupt(u8 opcode) {
    if (!inte) return;
    inte = halted = false;
    call(*this, opcode & 0x38);
    cycles += kInterruptCycles;
}

}  // namespace i8080
