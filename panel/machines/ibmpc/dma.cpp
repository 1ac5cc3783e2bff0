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

}  // namespace

void Dma::reset() {
    master_clear();
    dma_addr = dma_count = {};
}

u8 Dma::read(int port) {
    switch (port) {
    case status_and_command: return dma_status;
    case temporary_and_master_clear: return 0;
    case whole_mask: return dma_mask;
    default: return base::low_byte(channel_register(port) >> next_byte_shift());
    }
}

void Dma::write(int port, u8 value) {
    const int channel = value & 3;
    switch (port) {
    case status_and_command: dma_command = value; break;
    case request: break;
    case single_mask: base::set_bits(dma_mask, 1 << channel, base::bit(value, 2)); break;
    case mode: dma_mode[channel] = value; break;
    case clear_flipflop: dma_flipflop = false; break;
    case temporary_and_master_clear: master_clear(); break;
    case clear_mask: dma_mask = 0; break;
    case whole_mask: dma_mask = value & kAllChannels; break;
    default:
        u16& word = channel_register(port);
        const int shift = next_byte_shift();
        word = static_cast<u16>((word & ~(0xFF << shift)) | value << shift);
    }
}

u16& Dma::channel_register(int port) { return (port & 1 ? dma_count : dma_addr)[port / 2 % 4]; }

int Dma::next_byte_shift() {
    dma_flipflop = !dma_flipflop;
    return dma_flipflop ? 0 : 8;
}

void Dma::master_clear() {
    dma_mask = kAllChannels;
    dma_flipflop = false;
}

}  // namespace ibmpc
