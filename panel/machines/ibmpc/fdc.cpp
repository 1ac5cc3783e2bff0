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

// The main status register.
constexpr u8 kRequestForMaster = 0x80;
constexpr u8 kDataToProcessor = 0x40;

// Results.
constexpr u8 kSeekEnd = 0x20;         // ST0
constexpr u8 kInvalidCommand = 0x80;  // ST0
constexpr u8 kReadyChanged = 0xC0;    // ST0, as after a reset
constexpr u8 kDriveReady = 0x20;      // ST3
constexpr u8 kCylinder = 0;
constexpr u8 kVersion765B = 0x90;

}  // namespace

void Fdc::reset() {
    fdc_fifo.clear();
    fdc_params_left = 0;
}

u8 Fdc::main_status() const {
    return kRequestForMaster | (fdc_fifo.empty() ? 0 : kDataToProcessor);
}

void Fdc::write_data(u8 value) {
    if (fdc_params_left == 0) {
        fdc_command = value & 0x1F;
        start_command();
    } else if (--fdc_params_left == 0 && (fdc_command == recalibrate || fdc_command == seek)) {
        answer({kSeekEnd, kCylinder});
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
    case sense_interrupt_status: answer({kReadyChanged, kCylinder}); break;
    case version: answer({kVersion765B}); break;
    default: answer({kInvalidCommand});
    }
}

void Fdc::answer(std::initializer_list<u8> results) {
    for (const u8 result : results) fdc_fifo.push(result);
}

}  // namespace ibmpc
