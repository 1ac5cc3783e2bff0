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
    /// Whether the processor has read every scan code that a key sent, or the keyboard's reset has
    /// dropped them.
    bool keys_seen() const { return key_queue.size() == (answer_waiting_ ? 1u : 0u); }
    /// While port B selects the switches, the keyboard's shift register is held clear: the keyboard
    /// keeps its codes and cannot interrupt.
    bool held_clear() const;
    bool owes_interrupt() const { return codes_announced < key_queue.size() && !held_clear(); }

    // Ports $60, $61 and $62.
    u8 read_port_a();
    void write_port_b(u8 value);
    u8 read_port_c() const;
    /// Port $64, where later machines have a keyboard controller.
    u8 keyboard_status() const;

private:
    /// The front of the queue is the answer to a reset. It is the same byte as the left SHIFT's
    /// break code, and only when it came tells them apart.
    bool answer_waiting_ = false;
};

}  // namespace ibmpc
