// 16 MB of little-endian memory, with no translation and no devices.
#pragma once

#include "base/types.h"

namespace vax {

/// Every byte's address wraps on its own. Sizes are 1, 2 or 4 bytes.
class Memory {
public:
    static constexpr u32 kSize = 1 << 24;

    u32 read(u32 address, int size) const {
        u32 value = 0;
        for (int i = 0; i < size; ++i) value |= u32{bytes_[(address + i) % kSize]} << 8 * i;
        return value;
    }

    void write(u32 address, u32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes_[(address + i) % kSize] = static_cast<u8>(value >> 8 * i);
    }

    void load(u32 address, ByteView bytes) {
        for (const u8 byte : bytes) write(address++, byte, 1);
    }

private:
    Bytes bytes_ = Bytes(kSize);
};

}  // namespace vax
