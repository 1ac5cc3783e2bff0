/*
 * Takes commands a byte at a time and queues their results. With fdc_params_left at zero a written
 * byte is a command; otherwise it is a parameter, and the last one completes a seek or recalibrate
 * at once. Such a command leaves fdc_seek_ended set, which the next sense_interrupt_status reports
 * and clears. The machine has to look at fdc_interrupt after writes, as nothing here calls out to
 * it.
 */
#include "panel/machines/ibmpc/fdc.h"

namespace ibmpc {
namespace {

enum Command : u8 {
    specify = 0x03,
    sense_drive_status = 0x04,
    recalibrate = 0x07,
    sense_interrupt_status = 0x08,
    seek = 0x0F,
    version = 0x10,
};

// The digital output register.
constexpr u8 kNotReset = 0x04;

// The main status register.
constexpr u8 kRequestForMaster = 0x80;
constexpr u8 kDataToProcessor = 0x40;
constexpr u8 kBusy = 0x10;

// Results.
constexpr u8 kSeekEnd = 0x20;         // ST0
constexpr u8 kInvalidCommand = 0x80;  // ST0
constexpr u8 kReadyChanged = 0xC0;    // ST0, as after a reset
constexpr u8 kDriveReady = 0x20;      // ST3
constexpr u8 kVersion765B = 0x90;

}  // namespace

void Fdc::reset() {
    fdc_fifo.clear();
    fdc_params_left = 0;
    fdc_seek_ended = fdc_interrupt = false;
}

void Fdc::write_dor(u8 value) {
    // True only as the bit goes from 0 to 1: 0x00 to 0x0C counts, 0x0C to 0x1C does not.
    const bool leaves_reset = value & ~fdc_dor & kNotReset;
    fdc_dor = value;
    if (leaves_reset) {
        reset();
        fdc_interrupt = true;
    }
}

u8 Fdc::main_status() const {
    // Reads 0x80 when a byte may be written and 0xD0 while results wait to be read.
    return kRequestForMaster | (fdc_fifo.empty() ? 0 : kDataToProcessor | kBusy);
}

void Fdc::write_data(u8 value) {
    if (fdc_params_left == 0) {
        fdc_command = value & 0x1F;
        start_command();
    } else if (--fdc_params_left == 0) {
        // The one parameter is ignored, as the head goes to cylinder 0 regardless; a seek takes
        // its last byte as the cylinder.
        if (fdc_command == recalibrate) end_seek(0);
        if (fdc_command == seek) end_seek(value);
    }
}

void Fdc::start_command() {
    switch (fdc_command) {
    case specify:
    case seek: fdc_params_left = 2; break;
    case recalibrate: fdc_params_left = 1; break;
    case sense_drive_status:
        fdc_params_left = 1;
        answer({kDriveReady});
        break;
    case sense_interrupt_status:
        if (fdc_seek_ended) {
            answer({kSeekEnd, fdc_cylinder});
        } else {
            answer({kReadyChanged, 0});
        }
        fdc_seek_ended = false;
        break;
    case version: answer({kVersion765B}); break;
    default: answer({kInvalidCommand});
    }
}

/// The head is there at once, and the command has no results of its own.
void Fdc::end_seek(u8 cylinder) {
    fdc_cylinder = cylinder;
    fdc_seek_ended = fdc_interrupt = true;
}

void Fdc::answer(std::initializer_list<u8> results) {
    for (const u8 result : results) fdc_fifo.push(result);
}

}  // namespace ibmpc
