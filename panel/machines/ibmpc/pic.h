// The 8259 interrupt controller, reduced to its mask. The vectors are always the BIOS's usual ones,
// and requests go straight to the processor without showing in IRR or ISR.
#pragma once

#include "base/bits.h"

namespace ibmpc {

enum Irq { timer_irq, keyboard_irq, floppy_irq = 6 };

constexpr u8 vector_of(Irq irq) { return 8 + irq; }

struct Pic {
    u8 pic_imr = 0xFF;  ///< port $21, where ICW2 to ICW4 land as well
    u8 pic_irr = 0;
    u8 pic_isr = 0;
    bool pic_read_isr = false;

    static constexpr bool is_icw1(u8 command) { return command & 0x10; }

    bool masks(Irq irq) const { return base::bit(pic_imr, irq); }

    // Port $20.
    u8 read_status() const { return pic_read_isr ? pic_isr : pic_irr; }
    void write_command(u8 value) {
        if (is_icw1(value)) {
            pic_irr = pic_isr = 0;
        } else if (value & 0x08) {  // OCW3
            pic_read_isr = value & 1;
        } else if (value & 0x20) {  // end of interrupt
            pic_isr = 0;
        }
    }
};

}  // namespace ibmpc
