// The core against single instructions recorded from a real 8086.
#include "tests/support/vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/text.h"
#include "panel/cores/i8088/cpu.h"

namespace {

using namespace i8088;
using test::Vector;

u32 before(const Vector& v, const char* name) { return v.registers_before.at(name); }
u32 after(const Vector& v, const char* name) { return v.registers_after.at(name); }
u8 al(const Vector& v) { return static_cast<u8>(before(v, "ax")); }
u8 ah(const Vector& v) { return static_cast<u8>(before(v, "ax") >> 8); }
bool has_flag(const Vector& v, Flag flag) { return before(v, "flags") & flag; }

/// A divide error pushes FLAGS, CS and IP.
bool divide_error(const Vector& v) {
    // The three pushed words lower SP by 6. The cast wraps the difference as the register does:
    // from 2 it goes to 0xFFFC.
    return (v.group.starts_with("F6") || v.group.starts_with("F7")) &&
           after(v, "sp") == static_cast<u16>(before(v, "sp") - 6);
}

/// A decimal adjustment that takes 6 from a smaller AL. No decimal subtraction leads there.
bool adjustment_borrows(const Vector& v) { return al(v) < 6 && has_flag(v, auxiliary); }

/// An instruction's prefixes, and the two bytes behind them.
struct Code {
    std::vector<u8> prefixes;
    std::array<u8, 2> bytes{};

    bool repeated() const {
        return std::ranges::any_of(prefixes, [](u8 byte) { return byte == 0xF2 || byte == 0xF3; });
    }
};

// Collects the prefixes at CS:IP and reads two bytes after them. `at` throws on an address the
// vector does not list, so call this just for groups whose instructions have at least two bytes,
// as the rules below do.
Code code_of(const Vector& v) {
    const auto byte = [&](int n) {
        return v.memory_before.at(linear(before(v, "cs"), before(v, "ip") + n));
    };
    constexpr std::array<u8, 7> kPrefixes{0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3};
    Code code;
    int n = 0;
    while (std::ranges::find(kPrefixes, byte(n)) != kPrefixes.end())
        code.prefixes.push_back(byte(n++));
    code.bytes = {byte(n), byte(n + 1)};
    return code;
}

/// Cases in which the core differs from the chip on purpose.
struct SetAside {
    // Group names separated by spaces.
    std::string_view groups;
    bool (*applies)(const Vector&);
    const char* reason;
    // Zero sets the whole case aside.
    u16 only_flags = 0;  ///< with any named here, the rest of the case must still match
};

constexpr SetAside kSetAside[] = {
    {"27",
     [](const Vector& v) {
         // With the carry set $60 is added in any case, so both ways of judging agree and such
         // vectors are still compared.
         return has_flag(v, auxiliary) && !has_flag(v, carry) && al(v) > 0x99 && al(v) < 0xA0;
     },
     "DAA judges AL after its first step, so $9A-$9F with AF set also take $60"},
    {"2F", [](const Vector& v) { return adjustment_borrows(v) || (al(v) > 0x99 && al(v) < 0xA6); },
     "DAS judges AL after its first step, which shows on operands that were not decimal"},
    {"37", [](const Vector& v) { return al(v) > 0xF9; },
     "AAA adds $106 to AX as a whole, so AL $FA-$FF carries into AH"},
    {"3F", adjustment_borrows, "AAS subtracts $106 from AX as a whole"},
    {"54", [](const Vector&) { return true; }, "PUSH SP stores the value from before the push"},
    {"FF.6",
     [](const Vector& v) {
         // $F4 is ModR/M for register 4, SP, with /6. Pushes of other operands in this group stay
         // in the comparison.
         return code_of(v).bytes == std::array<u8, 2>{0xFF, 0xF4};
     },
     "the same, through ModR/M"},
    {"D2.4 D2.5 D2.7 D3.4 D3.5 D3.7", [](const Vector& v) { return before(v, "cx") % 256 == 0; },
     "a shift by 0 sets SF, ZF and PF", sign | zero | parity},
    {"D4", [](const Vector& v) { return code_of(v).bytes[1] == 0; }, "AAM takes a base of 0 as 10"},
    {"D5", [](const Vector& v) { return code_of(v).bytes[1] == 0 && ah(v) != 0; },
     "AAD takes a base of 0 as 10"},
    {"F6.7 F7.7", [](const Vector& v) { return code_of(v).repeated() && !divide_error(v); },
     "a repeat prefix does not negate the quotient of IDIV"},
};

const SetAside* set_aside(const Vector& v) {
    for (const SetAside& rule : kSetAside) {
        // This is a substring search, so a group's name must not occur inside a longer name of an
        // unrelated rule. The first rule that matches decides.
        if (rule.groups.find(v.group) != rule.groups.npos && rule.applies(v)) return &rule;
    }
    return nullptr;
}

// The pointers lead into `cpu` and are good just as long as it lives and stays where it is.
std::map<std::string, u16*> registers_of(Cpu8088& cpu) {
    auto& r = cpu.regs;
    auto& s = cpu.segs;
    return {{"ax", &r[ax]}, {"cx", &r[cx]}, {"dx", &r[dx]},  {"bx", &r[bx]},       {"sp", &r[sp]},
            {"bp", &r[bp]}, {"si", &r[si]}, {"di", &r[di]},  {"es", &s[es]},       {"cs", &s[cs]},
            {"ss", &s[ss]}, {"ds", &s[ds]}, {"ip", &cpu.ip}, {"flags", &cpu.flags}};
}

/// The memory of one case. Unlike a flat bus it also shows a stray write.
struct SparseRig : Pinned {
    Cpu8088 cpu;
    std::map<u32, u8> memory;
    // Members are initialised in order of declaration, so this has to stay below `cpu`.
    const std::map<std::string, u16*> registers = registers_of(cpu);

    SparseRig() {
        // Reading through `operator[]` alone would insert the address, and `faults` would then
        // report it as a stray write. Addresses that the vector does not list read as 0.
        cpu.read = [this](u32 address) { return memory.contains(address) ? memory[address] : 0; };
        cpu.write = [this](u32 address, u8 value) { memory[address] = value; };
        cpu.in = [](u16) { return 0xFF; };
        cpu.out = [](u16, u8) {};
    }

    /// Runs the case, and describes what came out wrong.
    std::string faults(const Vector& v, u16 ignored_flags) {
        for (const auto& [name, value] : v.registers_before) *registers.at(name) = value;
        memory = v.memory_before;
        cpu.step();

        std::string faults;
        // The vector names the flag bits that the instruction defines; those a rule ignores are
        // taken out as well.
        const u32 defined = v.extras.at("defined") & ~ignored_flags;
        for (const auto& [name, value] : v.registers_after) {
            const u16 got = *registers.at(name);
            // The XOR leaves the bits that differ. Undefined bits are masked out for the flags
            // alone, so other registers must match in full.
            if ((got ^ value) & (name == "flags" ? defined : 0xFFFF)) {
                faults += base::format(" %s=%x, not %x;", name.c_str(), got, value);
            }
        }
        // `memory` began as the vector's own bytes, so an address that is missing from the
        // expected state was added by a write. This needs `memory_after` to repeat the addresses
        // of `memory_before`.
        for (const auto& [address, got] : memory) {
            if (!v.memory_after.contains(address)) faults += base::format(" wrote %x;", address);
        }
        for (const auto& [address, value] : v.memory_after) {
            if ((cpu.read(address) ^ value) & defined_bits(v, address)) {
                faults += base::format(" [%x]=%x, not %x;", address, cpu.read(address), value);
            }
        }
        return faults;
    }

    /// A divide error pushes the undefined flags with the others.
    static u8 defined_bits(const Vector& v, u32 address) {
        if (!divide_error(v)) return 0xFF;
        for (const int byte : {0, 1}) {
            // FLAGS is pushed first and so lies highest: with SP at 0x100 its low byte is at 0xFE
            // and its high byte at 0xFF. Each gets its own half of the mask, and the stacked CS
            // and IP are compared in full.
            if (address == linear(before(v, "ss"), before(v, "sp") - 2 + byte)) {
                return static_cast<u8>(v.extras.at("defined") >> 8 * byte);
            }
        }
        return 0xFF;
    }
};

TEST(Cpu8088Vectors, MatchTheChip) {
    const std::vector<Vector> vectors = test::read_vectors("8086.txt");
    if (vectors.empty()) GTEST_SKIP() << "no vectors";

    // One rig serves all vectors, since `faults` loads registers and memory anew for each.
    SparseRig rig;
    for (const Vector& v : vectors) {
        const SetAside* rule = set_aside(v);
        // A rule that names flags does not skip the case; they are just left out of the comparison
        // below.
        if (rule && !rule->only_flags) continue;
        EXPECT_EQ(rig.faults(v, rule ? rule->only_flags : 0), "")
            << "line " << v.line << ", opcode " << v.group;
    }
}

}  // namespace
