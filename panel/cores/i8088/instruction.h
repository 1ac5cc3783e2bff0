// One 8088 instruction under way: its prefixes, and its ways to registers, memory and the stack.
// T is the operand's width, u8 or u16.
#pragma once

#include "base/bits.h"
#include "panel/cores/i8088/cpu.h"

namespace i8088 {

/// AH's number among the byte registers AL CL DL BL AH CH DH BH.
inline constexpr int kAh = 4;

/// A decoded ModR/M byte.
struct EA {
    bool is_register;
    u8 rm;   ///< the register, when it is one
    u8 reg;  ///< the middle field: the other operand's register, or more of the opcode
    u16 offset;
    u32 address;
};

struct FarPointer {
    u16 offset, segment;
};

enum class Repeat : u8 { once, while_equal, while_unequal };

/// No segment prefix: each instruction takes its usual segment.
inline constexpr auto kNoSegmentPrefix = static_cast<Segment>(4);

struct Instruction {
    Cpu8088& cpu;
    u8 opcode = 0;
    Repeat repeat = Repeat::once;
    Segment segment_prefix = kNoSegmentPrefix;

    bool flag(Flag which) const { return cpu.flags & which; }
    Segment segment(Segment usual = ds) const {
        return segment_prefix == kNoSegmentPrefix ? usual : segment_prefix;
    }

    template <class T>
    T reg(int n) const {
        if constexpr (sizeof(T) == 2) return cpu.regs[n];
        return static_cast<T>(cpu.regs[n & 3] >> (n & kAh ? 8 : 0));
    }
    template <class T>
    void set_reg(int n, T value) {
        if constexpr (sizeof(T) == 2) {
            cpu.regs[n] = value;
        } else {
            const int shift = n & kAh ? 8 : 0;
            cpu.regs[n & 3] =
                static_cast<u16>((cpu.regs[n & 3] & ~(0xFF << shift)) | value << shift);
        }
    }

    // A word at offset $FFFF wraps within its segment.
    template <class T>
    T load(Segment segment, u16 offset) const {
        return read_bus<T>(linear(cpu.segs[segment], offset),
                           linear(cpu.segs[segment], offset + 1));
    }
    template <class T>
    void store(Segment segment, u16 offset, T value) {
        write_bus(linear(cpu.segs[segment], offset), linear(cpu.segs[segment], offset + 1), value);
    }

    // A ModR/M word at offset $FFFF does not: its high byte is at the next linear address.
    template <class T>
    T load_linear(u32 address) const {
        return read_bus<T>(address & kAddressMask, (address + 1) & kAddressMask);
    }
    template <class T>
    T get(const EA& ea) const {
        return ea.is_register ? reg<T>(ea.rm) : load_linear<T>(ea.address);
    }
    template <class T>
    void set(const EA& ea, T value) {
        if (ea.is_register) return set_reg(ea.rm, value);
        write_bus(ea.address, (ea.address + 1) & kAddressMask, value);
    }

    FarPointer load_pointer(u32 address) const {
        return {load_linear<u16>(address), load_linear<u16>(address + 2)};
    }

    /// The next bytes of the instruction, as a signed or unsigned T.
    template <class T>
    T fetch() {
        const u16 offset = cpu.ip;
        cpu.ip += sizeof(T);
        return load<T>(cs, offset);
    }

    /// Inlined because an EA that comes back through memory stalls the host.
    [[gnu::always_inline]] EA decode() {
        const u8 modrm = fetch<u8>();
        const u8 mod = modrm >> 6, reg = modrm >> 3 & 7, rm = modrm & 7;
        if (mod == 3) return {true, rm, reg, 0, 0};

        const bool direct = mod == 0 && rm == 6;
        const bool on_stack = !direct && (rm == 2 || rm == 3 || rm == 6);  // the forms with BP
        u16 offset = direct ? 0 : register_sum(rm);
        if (mod == 1) offset += fetch<i8>();
        if (mod == 2 || direct) offset += fetch<u16>();
        return {false, rm, reg, offset, linear(cpu.segs[segment(on_stack ? ss : ds)], offset)};
    }

    void push(u16 value) {
        cpu.regs[sp] -= 2;
        store(ss, cpu.regs[sp], value);
    }
    u16 pop() {
        const u16 value = load<u16>(ss, cpu.regs[sp]);
        cpu.regs[sp] += 2;
        return value;
    }

private:
    u16 register_sum(int rm) const {
        const auto& r = cpu.regs;
        switch (rm) {
        case 0: return r[bx] + r[si];
        case 1: return r[bx] + r[di];
        case 2: return r[bp] + r[si];
        case 3: return r[bp] + r[di];
        case 4: return r[si];
        case 5: return r[di];
        case 6: return r[bp];
        default: return r[bx];
        }
    }

    // The bus is eight bits wide, and a word crosses it low byte first.
    template <class T>
    T read_bus(u32 low_address, u32 high_address) const {
        const u8 low = cpu.read(low_address);
        return static_cast<T>(sizeof(T) == 1 ? low : base::make_word(cpu.read(high_address), low));
    }
    template <class T>
    void write_bus(u32 low_address, u32 high_address, T value) {
        cpu.write(low_address, base::low_byte(value));
        if (sizeof(T) == 2) cpu.write(high_address, base::high_byte(value));
    }
};

}  // namespace i8088
