#include "panel/machines/ibmpc/dma.h"

#include "base/bits.h"

namespace ibmpc {
namespace {

enum Port {
    status_and_command = 0x08,
    request,
    single_mask,
    mode,
    clear_flipflop,
    temporary_and_master_clear,
    clear_mask,
    whole_mask,
};

// What of channel 0 a BIOS sets up before refresh runs.
constexpr u8 kRefreshAddress = 1, kRefreshCount = 2, kRefreshMode = 4;
constexpr u8 kRefreshReady = kRefreshAddress | kRefreshCount | kRefreshMode;

/// Timer 1 asks for a refresh every 18 of its ticks, four processor cycles each.
constexpr u64 kRefreshCycles = 18 * 4;

constexpr u8 kTerminalCount0 = 0x01;

}  // namespace

void Dma::reset() {
    master_clear();
    dma_addr = dma_count = {};
    refresh_setup = 0;
}

u8 Dma::read(int port, u64 cycles) {
    switch (port) {
    case status_and_command: return read_status(cycles);
    case temporary_and_master_clear: return 0;
    case whole_mask: return dma_mask;
    default: return base::low_byte(channel_register(port) >> next_byte_shift());
    }
}

void Dma::write(int port, u8 value, u64 cycles) {
    const bool was_refreshing = refreshing();
    const int channel = value & 3;
    switch (port) {
    case status_and_command: dma_command = value; break;
    case request: break;
    case single_mask: base::set_bits(dma_mask, 1 << channel, base::bit(value, 2)); break;
    case mode:
        dma_mode[channel] = value;
        if (channel == 0) refresh_setup |= kRefreshMode;
        break;
    case clear_flipflop: dma_flipflop = false; break;
    case temporary_and_master_clear: master_clear(); break;
    case clear_mask: dma_mask = 0; break;
    case whole_mask: dma_mask = value & kAllChannels; break;
    default:
        u16& word = channel_register(port);
        const int shift = next_byte_shift();
        word = static_cast<u16>((word & ~(0xFF << shift)) | value << shift);
        if (port < 2) refresh_setup |= port == 0 ? kRefreshAddress : kRefreshCount;
    }
    if (refreshing() && !was_refreshing) {
        refresh_start = cycles;
        refresh_counts_shown = 0;
    }
}

bool Dma::refreshing() const { return refresh_setup == kRefreshReady && !(dma_mask & 1); }

/// Refresh is taken to have gone round once when it starts, so that a BIOS finds a terminal count
/// however soon it looks; then channel 0 comes to one after every count + 1 refreshes. Reading
/// the status clears the bit.
u8 Dma::read_status(u64 cycles) {
    if (refreshing()) {
        const u64 period = (dma_count[0] + u64{1}) * kRefreshCycles;
        const u64 counts = 1 + (cycles - refresh_start) / period;
        if (counts > refresh_counts_shown) dma_status |= kTerminalCount0;
        refresh_counts_shown = counts;
    }
    const u8 status = dma_status;
    dma_status &= ~kTerminalCount0;
    return status;
}

u16& Dma::channel_register(int port) { return (port & 1 ? dma_count : dma_addr)[port / 2 % 4]; }

int Dma::next_byte_shift() {
    dma_flipflop = !dma_flipflop;
    return dma_flipflop ? 0 : 8;
}

void Dma::master_clear() {
    dma_status = 0;
    dma_mask = kAllChannels;
    dma_flipflop = false;
}

}  // namespace ibmpc
