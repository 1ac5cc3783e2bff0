// Plain memory behind a core's hooks.
#pragma once

#include <algorithm>

#include "base/hook.h"
#include "base/types.h"

namespace test {

/// 2^`AddressBits` bytes of RAM; addresses wrap.
template <int AddressBits>
struct FlatBus : Pinned {
    static constexpr u32 kMask = (1u << AddressBits) - 1;
    Bytes memory = Bytes(kMask + 1);

    u8& operator[](u32 address) { return memory[address & kMask]; }

    void load(u32 address, ByteView code) {
        for (const u8 byte : code) (*this)[address++] = byte;
    }

    /// Binds a core's `read` and `write` hooks.
    template <class Cpu>
    void attach(Cpu& cpu) {
        cpu.read = [ram = memory.data()](u32 address) { return ram[address & kMask]; };
        cpu.write = [ram = memory.data()](u32 address, u8 value) { ram[address & kMask] = value; };
    }
};

}  // namespace test
