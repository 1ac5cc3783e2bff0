// How sectors are spelt on a 16-sector disk. The drive can read back only nibbles that begin with a
// one and have no long run of zeros, so every byte is spread over nibbles of that kind.
#pragma once

#include <array>
#include <optional>

#include "base/types.h"

namespace appleiie::gcr {

/// 6-and-2: the nibble for each six-bit value.
inline constexpr std::array<u8, 64> kGcr = {
    0x96, 0x97, 0x9A, 0x9B, 0x9D, 0x9E, 0x9F, 0xA6, 0xA7, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB2, 0xB3,
    0xB4, 0xB5, 0xB6, 0xB7, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xCB, 0xCD, 0xCE, 0xCF, 0xD3,
    0xD6, 0xD7, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE5, 0xE6, 0xE7, 0xE9, 0xEA, 0xEB, 0xEC,
    0xED, 0xEE, 0xEF, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

using Sector = std::array<u8, 256>;

/// 86 nibbles of low bits, 256 of high bits, and the checksum.
inline constexpr std::size_t kDataNibbles = 343;

std::array<u8, kDataNibbles> encode_6and2(std::span<const u8, 256> sector);
/// Nothing for a stray nibble or a wrong checksum.
std::optional<Sector> decode_6and2(std::span<const u8, kDataNibbles> nibbles);

/// 4-and-4, for address fields: the odd bits, then the even bits, each between ones.
constexpr std::array<u8, 2> encode_4and4(u8 value) {
    return {static_cast<u8>(value >> 1 | 0xAA), static_cast<u8>(value | 0xAA)};
}
constexpr u8 decode_4and4(u8 odd, u8 even) { return (odd << 1 | 1) & even; }

}  // namespace appleiie::gcr
