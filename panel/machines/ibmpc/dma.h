// The 8237 DMA controller and its page registers, for a BIOS to test and set up. Nothing is ever
// transferred, but once a BIOS has set channel 0 going for memory refresh, the status shows its
// terminal counts.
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

    /// Which of channel 0's address, count and mode have been written.
    u8 refresh_setup = 0;
    /// When refresh began, and the terminal counts that the status has shown since.
    u64 refresh_start = 0;
    u64 refresh_counts_shown = 0;

    void reset();

    // Ports $00-$0F. The cycle counter paces the refresh.
    u8 read(int port, u64 cycles);
    void write(int port, u8 value, u64 cycles);

private:
    bool refreshing() const;
    u16& channel_register(int port);
    int next_byte_shift();
    void master_clear();
    u8 read_status(u64 cycles);
};

}  // namespace ibmpc
