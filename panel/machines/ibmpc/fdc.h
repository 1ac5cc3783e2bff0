// The uPD765 floppy controller, as far as a BIOS needs it to get through its start. It moves no
// data: reads and writes are answered as invalid commands. It interrupts when it leaves reset and
// when a head has moved.
#pragma once

#include "panel/contract/byte_queue.h"

namespace ibmpc {

struct Fdc {
    panel::ByteQueue<256> fdc_fifo;  ///< result bytes
    int fdc_params_left = 0;
    u8 fdc_command = 0;
    u8 fdc_dor = 0;  ///< port $3F2
    /// A RECALIBRATE or SEEK has ended, and SENSE INTERRUPT STATUS has yet to say so.
    bool fdc_seek_ended = false;
    u8 fdc_cylinder = 0;  ///< where the head is
    /// IRQ 6 is wanted; the machine clears it once the processor has the request.
    bool fdc_interrupt = false;

    /// Forgets the command under way, and any results.
    void reset();

    /// Port $3F2. Letting the controller out of reset makes it interrupt.
    void write_dor(u8 value);
    /// Port $3F4.
    u8 main_status() const;
    // Port $3F5.
    u8 read_data() { return fdc_fifo.pop_or(0xFF); }
    void write_data(u8 value);

private:
    void start_command();
    void end_seek(u8 cylinder);
    void answer(std::initializer_list<u8> results);
};

}  // namespace ibmpc
