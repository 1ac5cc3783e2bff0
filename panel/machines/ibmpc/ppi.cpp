#include "panel/machines/ibmpc/ppi.h"

#include <string_view>

#include "panel/contract/key_matrix.h"

namespace ibmpc {
namespace {

// Port B.
constexpr u8 kSelectMemorySwitches = 0x04;
constexpr u8 kKeyboardClock = 0x40;
constexpr u8 kSelectEquipmentSwitches = 0x80;

constexpr u8 kEquipmentSwitches = 0x2F;  // one floppy, 8087, a full board, 80-column colour

constexpr u8 kBreakBit = 0x80;
constexpr u8 kSelfTestPassed = 0xAA;

/// Scan codes count along the rows of the keyboard.
struct KeyRun {
    std::string_view caps;
    u8 first_code;
};

constexpr KeyRun kScanCodes[] = {
    {"1234567890", 0x02}, {"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E},
    {"ZXCVBNM", 0x2C},    {" ", 0x39},          {"\r", 0x1C},
};

}  // namespace

void Ppi::set_key_ascii(char c, bool down) {
    for (const auto& [caps, first_code] : kScanCodes) {
        const std::size_t key = caps.find(panel::plain_key(c));
        if (key != caps.npos) key_queue.push(first_code + key + (down ? 0 : kBreakBit));
    }
}

bool Ppi::owes_interrupt() const {
    return codes_announced < key_queue.size() && !(ppi_port_b & kSelectEquipmentSwitches);
}

u8 Ppi::read_port_a() {
    if (ppi_port_b & kSelectEquipmentSwitches) return kEquipmentSwitches;
    if (codes_announced > 0) --codes_announced;
    return key_queue.pop_or(0);
}

void Ppi::write_port_b(u8 value) {
    // A BIOS resets the keyboard by holding its clock low, and expects an answer when it lets go.
    // It may still be showing the switches then: the answer waits until it looks again.
    const bool clock_released = value & ~ppi_port_b & kKeyboardClock;
    ppi_port_b = value;
    if (clock_released && !kbd_reset_done) {
        key_queue.push(kSelfTestPassed);
        kbd_reset_done = true;
    }
}

u8 Ppi::read_port_c() const { return ppi_port_b & kSelectMemorySwitches ? 0x02 : 0x0F; }

u8 Ppi::keyboard_status() const {
    constexpr u8 kUnlocked = 0x10, kOutputFull = 0x01;
    return kUnlocked | (key_queue.empty() ? 0 : kOutputFull);
}

}  // namespace ibmpc
