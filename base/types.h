// Register widths and byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = unsigned long long;  // so that %llu fits it on every system
using i8 = std::int8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = long long;

using Bytes = std::vector<u8>;
using ByteView = std::span<const u8>;
