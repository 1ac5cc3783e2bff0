#include "panel/machines/ibmpc/ppi.h"

#include <algorithm>
#include <string_view>

namespace ibmpc {
namespace {

// Port B.
constexpr u8 kSelectMemorySwitches = 0x04;
constexpr u8 kKeyboardClock = 0x40;
constexpr u8 kSelectEquipmentSwitches = 0x80;

constexpr u8 kEquipmentSwitches = 0x2F;  // one floppy, 8087, a full board, 80-column colour

constexpr u8 kBreakBit = 0x80;
constexpr u8 kSelfTestPassed = 0xAA;

constexpr u8 kLeftShift = 0x2A;

// A key's scan code is its place in these, counted along the rows of the keyboard: what it types
// alone, and with SHIFT. A zero is a key that types nothing, or none: CTRL, the SHIFT keys, the
// keypad's PrtSc and ALT lie between the letters and the space bar.
constexpr std::string_view kKeyLayout{
    "\0\x1B"
    "1234567890-=\b\t"
    "qwertyuiop[]\r\0"
    "asdfghjkl;'`\0\\"
    "zxcvbnm,./\0\0\0 ",
    58};
constexpr std::string_view kShiftedLayout{
    "\0\0"
    "!@#$%^&*()_+\0\0"
    "QWERTYUIOP{}\0\0"
    "ASDFGHJKL:\"~\0|"
    "ZXCVBNM<>?",
    54};

/// Where `c` lies in `layout`, or 0.
constexpr u8 scan_code(std::string_view layout, char c) {
    const std::size_t code = c == 0 ? layout.npos : layout.find(c);
    return code == layout.npos ? 0 : static_cast<u8>(code);
}

}  // namespace

void Ppi::set_key_ascii(char c, bool down) {
    if (c == '\n') c = '\r';
    const u8 plain = scan_code(kKeyLayout, c);
    const u8 shifted = plain ? 0 : scan_code(kShiftedLayout, c);
    const u8 change = down ? 0 : kBreakBit;
    if (shifted && down) key_queue.push(kLeftShift);
    if (plain || shifted) key_queue.push((plain | shifted) + change);
    if (shifted && !down) key_queue.push(kLeftShift + kBreakBit);
}

bool Ppi::held_clear() const { return ppi_port_b & kSelectEquipmentSwitches; }

u8 Ppi::read_port_a() {
    if (held_clear()) return kEquipmentSwitches;
    if (codes_announced > 0) --codes_announced;
    answer_waiting_ = false;
    return key_queue.pop_or(0);
}

void Ppi::write_port_b(u8 value) {
    // A BIOS resets the keyboard by holding its clock low, and expects an answer when it lets go.
    // It may still be showing the switches then: the answer waits until it looks again. The
    // keyboard starts afresh, so what it had not yet sent is gone, and the answer comes first. An
    // interrupt already made for a code that is gone reads the answer.
    const bool clock_released = value & ~ppi_port_b & kKeyboardClock;
    ppi_port_b = value;
    if (clock_released && !kbd_reset_done) {
        key_queue.clear();
        codes_announced = std::min<std::size_t>(codes_announced, 1);
        key_queue.push(kSelfTestPassed);
        answer_waiting_ = kbd_reset_done = true;
    }
}

u8 Ppi::read_port_c() const { return ppi_port_b & kSelectMemorySwitches ? 0x02 : 0x0F; }

u8 Ppi::keyboard_status() const {
    constexpr u8 kUnlocked = 0x10, kOutputFull = 0x01;
    return kUnlocked | (key_queue.empty() ? 0 : kOutputFull);
}

}  // namespace ibmpc
