#include "single/apple2e/gcr.h"

#include <algorithm>

namespace appleiie::gcr {
namespace {

// The low two bits of bytes n, n + 86 and n + 172 share value n; the high six of each byte follow.
constexpr int kLowValues = 86;
using Values = std::array<u8, kDataNibbles>;

/// The low two bits are shifted out one after the other, and so end up reversed.
constexpr u8 reversed_pair(u8 bits) { return (bits & 1) << 1 | (bits >> 1 & 1); }
constexpr int pair_shift(int byte) { return byte / kLowValues * 2; }

}  // namespace

std::array<u8, kDataNibbles> encode_6and2(std::span<const u8, 256> sector) {
    Values values{};
    for (int i = 0; i < 256; ++i) {
        values[i % kLowValues] |= reversed_pair(sector[i]) << pair_shift(i);
        values[kLowValues + i] = sector[i] >> 2;
    }
    // Each value is written as its difference from the one before. A last value of 0 makes the
    // checksum.
    std::array<u8, kDataNibbles> nibbles;
    u8 previous = 0;
    for (std::size_t i = 0; i < kDataNibbles; ++i) {
        nibbles[i] = kGcr[values[i] ^ previous];
        previous = values[i];
    }
    return nibbles;
}

std::optional<Sector> decode_6and2(std::span<const u8, kDataNibbles> nibbles) {
    Values values;
    u8 running = 0;
    for (std::size_t i = 0; i < kDataNibbles; ++i) {
        const auto entry = std::ranges::lower_bound(kGcr, nibbles[i]);  // the table ends with $FF
        if (*entry != nibbles[i]) return std::nullopt;
        values[i] = running ^= entry - kGcr.begin();
    }
    if (running != 0) return std::nullopt;

    Sector sector;
    for (int i = 0; i < 256; ++i) {
        sector[i] =
            values[kLowValues + i] << 2 | reversed_pair(values[i % kLowValues] >> pair_shift(i));
    }
    return sector;
}

}  // namespace appleiie::gcr
