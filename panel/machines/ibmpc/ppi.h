// The 8255 and what hangs on it: the configuration switches and the keyboard, whose main block
// types what the US layout gives, shifted or not, with Escape, Backspace, Tab and Enter.
#pragma once

#include "panel/contract/byte_queue.h"

namespace ibmpc {

struct Ppi {
    u8 ppi_port_b = 0;
    bool kbd_reset_done = false;
    panel::ByteQueue<256> key_queue;  ///< scan codes
    /// How many of them, from the front, have had their interrupt.
    std::size_t codes_announced = 0;

    /// A character typed with SHIFT comes with the left SHIFT key: its make code first, its break
    /// code last.
    void set_key_ascii(char c, bool down);
    /// While port B selects the switches, the keyboard's shift register is held clear and cannot
    /// interrupt.
    bool owes_interrupt() const;

    // Ports $60, $61 and $62.
    u8 read_port_a();
    void write_port_b(u8 value);
    u8 read_port_c() const;
    /// Port $64, where later machines have a keyboard controller.
    u8 keyboard_status() const;
};

}  // namespace ibmpc
