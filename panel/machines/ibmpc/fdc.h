// The uPD765 floppy controller, as far as a BIOS needs it to get through its start. It moves no
// data and raises no interrupt: reads and writes are answered as invalid commands.
#pragma once

#include "panel/contract/byte_queue.h"

namespace ibmpc {

struct Fdc {
    panel::ByteQueue<256> fdc_fifo;  ///< result bytes
    int fdc_params_left = 0;
    u8 fdc_command = 0;
    u8 fdc_dor = 0;  ///< port $3F2

    /// Forgets the command under way, and any results.
    void reset();

    /// Port $3F4.
    u8 main_status() const;
    // Port $3F5.
    u8 read_data() { return fdc_fifo.pop_or(0xFF); }
    void write_data(u8 value);

private:
    void start_command();
    void answer(std::initializer_list<u8> results);
};

}  // namespace ibmpc
