#include "panel/machines/spectrum/rom_keys.h"

#include <algorithm>
#include <array>

namespace spectrum {
namespace {

/// KSTATE: each set holds a key's code (bit 7 set when the set is free), the scans left before a
/// key that is up is forgotten, its repeat delay and its character.
constexpr u16 kKeyStates[] = {0x5C00, 0x5C04};
constexpr u8 kFreeSet = 0x80;
/// FLAGS, with the bit for a new key in LAST_K.
constexpr u16 kFlags = 0x5C3B;
constexpr u8 kNewKey = 0x20;
/// ERR_SP, the stack slot that an error returns through. The editor puts its own handler there
/// while it edits a line, and takes the old slot back when Return hands the line over.
constexpr u16 kErrSp = 0x5C3D;
constexpr u16 kEditorErrorHandler = 0x107F;
/// Code of the ROM that the rules below rely on.
struct Code {
    u16 address;
    std::array<u8, 8> bytes;
};
/// Where the editor sets ERR_SP: LD HL,ED-ERROR; PUSH HL; LD (ERR_SP),SP.
constexpr Code kEditorStart{0x0F30, {0x21, 0x7F, 0x10, 0xE5, 0xED, 0x73, 0x3D, 0x5C}};
/// OpenSE's keyboard routine for the channel: BIT 5,(IY+1); RET Z; LD A,(LAST_K), at the places
/// of the spans below.
constexpr Code kKeyInput{0x10AE, {0xFD, 0xCB, 0x01, 0x6E, 0xC8, 0x3A, 0x08, 0x5C}};

/// Code that waits for a key outside the editor too: WAIT-KEY's loop, which calls the channel's
/// input routine through INPUT-AD, and the keyboard's routine up to where it finds a new key;
/// "scroll?", which watches LAST_K itself; and PAUSE, in its HALT loop until a key or its time
/// ends it. Each span stops short of the code that runs once a key has been found, and of code
/// that printing shares.
struct Span {
    u16 first, end;
};
constexpr Span kKeyWaits[] = {
    {0x10A6, 0x10B3},  // KEY-INPUT, to RET Z with no new key
    {0x15DE, 0x15E1},  // WAIT-KEY: CALL INPUT-AD
    {0x15E2, 0x15E4},  // JR Z, back with nothing
    {0x15E6, 0x15EF},  // INPUT-AD, up to where it joins the output's way to the routine
    {0x1903, 0x190C},  // "scroll?", until LAST_K holds a character
    {0x1F3D, 0x1F4F},  // PAUSE
};

/// The word at `address`, whose second byte may wrap round to 0000h.
u16 word_at(ByteView memory, u16 address) {
    return base::make_word(memory[static_cast<u16>(address + 1)], memory[address]);
}

bool holds(ByteView memory, const Code& code) {
    return std::ranges::equal(memory.subspan(code.address, code.bytes.size()), code.bytes);
}

bool waits_for_key(ByteView memory, u16 interrupted_at) {
    if (word_at(memory, word_at(memory, kErrSp)) == kEditorErrorHandler) return true;
    return holds(memory, kKeyInput) && std::ranges::any_of(kKeyWaits, [interrupted_at](Span span) {
               return interrupted_at >= span.first && interrupted_at < span.end;
           });
}

/// Every set is free, or frees at the next scan, before that scan looks for a new key.
bool keys_forgotten(ByteView memory) {
    return std::ranges::all_of(
        kKeyStates, [memory](u16 set) { return memory[set] & kFreeSet || memory[set + 1] <= 1; });
}

}  // namespace

bool takes_next_key(ByteView memory, u16 interrupted_at) {
    if (!holds(memory, kEditorStart)) return true;
    return waits_for_key(memory, interrupted_at) && !(memory[kFlags] & kNewKey) &&
           keys_forgotten(memory);
}

}  // namespace spectrum
