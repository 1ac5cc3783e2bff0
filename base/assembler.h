// Just enough of an assembler for the built-in firmware: opcodes are written as numbers, one
// instruction a line with its mnemonic beside it, and labels are resolved at compile time.
//
//     constexpr void blink(base::Assembler& a) {
//         a.label("again");
//         a(0xD3, 0xFE);              // out  ($FE),a
//         a(0x18, a.rel8("again"));   // jr   again
//     }
//     constexpr auto kBlink = base::assemble<blink>();
#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "base/bits.h"

namespace base {

class Assembler {
public:
    /// A number or a label's address, and how it is stored.
    struct Operand {
        enum Form { little_word, big_word, displacement } form;
        std::string_view label;
        int number = 0;
    };

    static constexpr Operand le16(int number) { return {Operand::little_word, {}, number}; }
    static constexpr Operand be16(int number) { return {Operand::big_word, {}, number}; }
    static constexpr Operand le16(std::string_view label) { return {Operand::little_word, label}; }
    static constexpr Operand be16(std::string_view label) { return {Operand::big_word, label}; }
    /// A signed byte, counted from the address that follows it.
    static constexpr Operand rel8(std::string_view label) { return {Operand::displacement, label}; }

    /// The address of the first byte; 0 unless given before any label.
    constexpr void origin(int address) { origin_ = address; }
    constexpr void label(std::string_view name) { labels_.push_back({name, here()}); }
    constexpr int here() const { return origin_ + static_cast<int>(code_.size()); }

    /// Emits bytes, operands and strings (without a terminator).
    template <class... Items>
    constexpr void operator()(const Items&... items) {
        (emit(items), ...);
    }

    /// The finished code. A mistake throws, which at compile time stops the build.
    constexpr Bytes link() const {
        Bytes code = code_;
        for (const auto& [offset, operand] : fixups_) {
            const int value = operand.label.empty() ? operand.number : address_of(operand.label);
            if (operand.form == Operand::displacement) {
                const int distance = value - (origin_ + offset + 1);
                if (distance != static_cast<i8>(distance)) throw std::logic_error("branch too far");
                code[offset] = low_byte(distance);
            } else {
                const bool big = operand.form == Operand::big_word;
                code[offset + big] = low_byte(value);
                code[offset + !big] = high_byte(value);
            }
        }
        return code;
    }

private:
    struct Label {
        std::string_view name;
        int address;
    };
    struct Fixup {
        int offset;
        Operand operand;
    };

    constexpr void emit(int byte) {
        if (byte < -128 || byte > 255) throw std::logic_error("not a byte");
        code_.push_back(low_byte(byte));
    }
    constexpr void emit(std::string_view text) {
        for (const char c : text) emit(c);
    }
    constexpr void emit(Operand operand) {
        fixups_.push_back({static_cast<int>(code_.size()), operand});
        emit(0);
        if (operand.form != Operand::displacement) emit(0);
    }

    constexpr int address_of(std::string_view name) const {
        if (std::ranges::count(labels_, name, &Label::name) != 1) {
            throw std::logic_error("label missing or repeated");
        }
        return std::ranges::find(labels_, name, &Label::name)->address;
    }

    int origin_ = 0;
    Bytes code_;
    std::vector<Label> labels_;
    std::vector<Fixup> fixups_;
};

/// The code of `listing(Assembler&)` as an array of its own length.
template <auto listing>
consteval auto assemble() {
    constexpr auto link = [] {
        Assembler assembler;
        listing(assembler);
        return assembler.link();
    };
    std::array<u8, link().size()> code{};
    std::ranges::copy(link(), code.begin());
    return code;
}

}  // namespace base
