// Bits, byte halves and the byte order of file formats.
#pragma once

#include <bit>
#include <concepts>

#include "base/types.h"

namespace base {

constexpr bool bit(u32 value, int n) { return value >> n & 1; }

/// The `count` bits of `value` from bit `first` upwards.
constexpr u32 bits(u32 value, int first, int count) { return value >> first & ((1u << count) - 1); }

/// Sets or clears the bits of `mask`.
template <std::unsigned_integral T>
constexpr void set_bits(T& value, u32 mask, bool on) {
    value = static_cast<T>((value & ~mask) | (on ? mask : 0));
}

constexpr u8 low_byte(u32 value) { return static_cast<u8>(value); }
constexpr u8 high_byte(u32 value) { return static_cast<u8>(value >> 8); }
constexpr u16 make_word(u8 high, u8 low) { return static_cast<u16>(high << 8 | low); }

/// The top bit of an operand of type `T`.
template <std::unsigned_integral T>
inline constexpr T kSignBit = T{1} << (8 * sizeof(T) - 1);

constexpr bool even_parity(u8 value) { return !(0x6996 >> ((value ^ value >> 4) & 0xF) & 1); }

template <std::unsigned_integral T>
constexpr T load_le(ByteView bytes, std::size_t offset) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= T{bytes[offset + i]} << 8 * i;
    return value;
}

template <std::unsigned_integral T>
constexpr void append_le(Bytes& bytes, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<u8>(value >> 8 * i));
}

template <std::unsigned_integral T>
constexpr void append_be(Bytes& bytes, T value) {
    for (std::size_t i = sizeof(T); i-- > 0;) bytes.push_back(static_cast<u8>(value >> 8 * i));
}

}  // namespace base
