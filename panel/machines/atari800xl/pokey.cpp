#include "panel/machines/atari800xl/pokey.h"

#include <string_view>

#include "base/bits.h"
#include "panel/machines/device/machine.h"

namespace atari800xl {
namespace {

constexpr int kKbcode = 0x9, kRandom = 0xA, kSkstat = 0xF;
constexpr int kIrqst = 0xE;  // IRQEN when written

using namespace std::string_view_literals;

// What each key types alone and with SHIFT, by its code, sixteen to a line, as the OS's table
// has it in lower case: the ASCII characters only, so that a zero is a key that types something
// else or no key at all. Where ASCII has ` { } and ~, ATASCII has graphics and editing keys: those
// four have no key.
constexpr std::string_view kAlone =
    "lj;\000\000k+*o\000pu\ri-="
    "v\000c\000\000bxz4\00036\033521"
    ", .n\000m/\000r\000ey\ttwq"
    "9\00007\b8<>fhd\000\000gsa"sv;
constexpr std::string_view kWithShift =
    "LJ:\000\000K\\^O\000PU\000I_|"
    "V\000C\000\000BXZ$\000#&\000%\"!"
    "[\000]N\000M?\000R\000EY\000TWQ"
    "(\000)'\000@\000\000FHD\000\000GSA"sv;
static_assert(kAlone.size() == 64 && kWithShift.size() == 64);

constexpr u8 kNoKey = 0xFF;  // CONTROL, SHIFT and A, which no character needs

/// The key code that types `c`, with its SHIFT and CONTROL bits. CONTROL and a letter type the
/// control characters that have no key of their own.
constexpr u8 key_code(char c) {
    if (c == '\n') c = '\r';
    if (c == 0) return kNoKey;
    if (const std::size_t code = kAlone.find(c); code != kAlone.npos) return static_cast<u8>(code);
    if (const std::size_t code = kWithShift.find(c); code != kWithShift.npos) {
        return static_cast<u8>(code) | Pokey::kShift;
    }
    if (c >= 1 && c <= 26) return key_code(static_cast<char>(c + 'a' - 1)) | Pokey::kControl;
    return kNoKey;
}

}  // namespace

u8 Pokey::read(u16 address, u8 noise) {
    switch (address & 0x0F) {
    case kKbcode:
        if (!(skstat & kKeyUp)) unseen_ = false;
        return kbcode;
    case kRandom: return noise;
    case kIrqst: return ~pending;  // active low
    case kSkstat:
        if (skstat & kKeyUp) unseen_ = false;
        return skstat;
    default: return device::kOpenBus;
    }
}

void Pokey::write(u16 address, u8 value) {
    pokey_regs[address & 0x0F] = value;
    if ((address & 0x0F) != kIrqst) return;
    // A cleared bit is the only acknowledgement. The serial output is always ready for more.
    pending = (pending | kSerialOutputNeeded | kSerialOutputDone) & value;
}

void Pokey::set_key_ascii(char c, bool down) {
    if (const u8 code = key_code(c); code != kNoKey) set_key(code, down);
}

void Pokey::set_key(u8 code, bool down) {
    unseen_ = true;
    base::set_bits(skstat, kKeyUp, !down);
    base::set_bits(skstat, kShiftUp, !down || !(code & kShift));
    if (!down) return;
    kbcode = code;
    pending |= irqen() & kKeyIrq;
}

}  // namespace atari800xl
