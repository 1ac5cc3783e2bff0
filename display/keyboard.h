// Keysyms and typed text. A key event has no room for either, so they are kept by its serial.
#pragma once

#include "display/layer.h"

namespace pxx {

/// The keysym on an American keyboard, whatever the layout; NoSymbol for a key that has none.
KeySym to_keysym(UINT virtual_key, bool extended, unsigned state);

/// What the key types in the user's layout, as UTF-8.
std::string typed_text(UINT virtual_key, UINT scan_code);

void store_key_text(u32 serial, KeySym keysym, std::string text);

/// The event has left the queue: its text is kept only until many others have followed it.
void retire_key_text(const XEvent& event);

}  // namespace pxx
