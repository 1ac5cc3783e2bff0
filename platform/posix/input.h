// The keys, the buttons and the pointer, as of the message that is being handled.
#pragma once

#include <array>

#include "platform/posix/user.h"

namespace posix {

struct Input {
    static constexpr BYTE kDown = 0x80, kToggled = 0x01;

    /// Takes the state word and the pointer's place from an X event.
    void note(u16 state, POINT new_pointer);

    bool is_down(int key) const { return keys[key] & kDown; }
    void set_down(int key, bool down);
    /// Every key counts as up, as once the keyboard has gone to another window; the buttons stay.
    void let_go_of_keys();

    std::array<BYTE, 256> keys{};  ///< by virtual key
    POINT pointer{};               ///< on the screen
    u16 x_state = 0;               ///< has what `keys` lacks: Num Lock, AltGr and the layout in use
};

inline Input g_input;

}  // namespace posix
