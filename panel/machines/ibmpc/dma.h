// The 8237 DMA controller and its page registers, for a BIOS to test and set up. Nothing is ever
// transferred.
#pragma once

#include <array>

#include "base/types.h"

namespace ibmpc {

struct Dma {
    static constexpr u8 kAllChannels = 0x0F;

    std::array<u16, 4> dma_addr{};
    std::array<u16, 4> dma_count{};
    std::array<u8, 4> dma_mode{};
    std::array<u8, 8> dma_page{};
    u8 dma_status = 0;
    u8 dma_command = 0;
    u8 dma_mask = kAllChannels;
    bool dma_flipflop = false;  ///< set: the high byte is next

    void reset();

    // Ports $00-$0F.
    u8 read(int port);
    void write(int port, u8 value);

private:
    u16& channel_register(int port);
    int next_byte_shift();
    void master_clear();
};

}  // namespace ibmpc
