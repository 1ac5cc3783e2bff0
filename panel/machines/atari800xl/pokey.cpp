#include "panel/machines/atari800xl/pokey.h"

#include <algorithm>

#include "base/bits.h"
#include "base/text.h"
#include "panel/machines/device/machine.h"

namespace atari800xl {
namespace {

constexpr int kKbcode = 0x9, kRandom = 0xA, kSkstat = 0xF;
constexpr int kIrqst = 0xE;  // IRQEN when written

constexpr u8 kKeyUp = 0x04;  // SKSTAT

struct Key {
    char character;
    u8 code;
};

constexpr Key kKeys[] = {
    {'A', 0x3F}, {'B', 0x15}, {'C', 0x12},  {'D', 0x3A},  {'E', 0x2A}, {'F', 0x38}, {'G', 0x3D},
    {'H', 0x39}, {'I', 0x0D}, {'J', 0x01},  {'K', 0x05},  {'L', 0x00}, {'M', 0x25}, {'N', 0x23},
    {'O', 0x08}, {'P', 0x0A}, {'Q', 0x2F},  {'R', 0x28},  {'S', 0x3E}, {'T', 0x2D}, {'U', 0x0B},
    {'V', 0x10}, {'W', 0x2E}, {'X', 0x16},  {'Y', 0x2B},  {'Z', 0x17}, {'0', 0x32}, {'1', 0x1F},
    {'2', 0x1E}, {'3', 0x1A}, {'4', 0x18},  {'5', 0x1D},  {'6', 0x1B}, {'7', 0x33}, {'8', 0x35},
    {'9', 0x30}, {' ', 0x21}, {'\r', 0x0C}, {'\n', 0x0C},
};

}  // namespace

u8 Pokey::read(u16 address, u8 noise) const {
    switch (address & 0x0F) {
    case kKbcode: return kbcode;
    case kRandom: return noise;
    case kIrqst: return ~pending;  // active low
    case kSkstat: return skstat;
    default: return device::kOpenBus;
    }
}

void Pokey::write(u16 address, u8 value) {
    pokey_regs[address & 0x0F] = value;
    if ((address & 0x0F) != kIrqst) return;
    // A cleared bit is the only acknowledgement. The serial output is always ready for more.
    pending = (pending | kSerialOutputNeeded | kSerialOutputDone) & value;
}

void Pokey::set_key(char c, bool down) {
    const Key* key = std::ranges::find(kKeys, base::to_upper(c), &Key::character);
    if (key == std::end(kKeys)) return;
    base::set_bits(skstat, kKeyUp, !down);
    if (!down) return;
    kbcode = key->code;
    pending |= irqen() & kKeyIrq;
}

}  // namespace atari800xl
