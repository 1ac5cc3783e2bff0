// The user's keyboard layout, through xkbcommon, made to answer as a Windows layout would.
//
// A `state` is that of an X event: the modifiers, and the layout in use.
#pragma once

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <string>

#include "platform/posix/owned.h"
#include "platform/posix/types.h"

namespace posix {

struct VirtualKey {
    int code = 0;  ///< 0 for a key that has none
    bool extended = false;
};

class Keyboard {
public:
    /// Less this, the keycodes of the main block are the PC's scan codes.
    static constexpr int kFirstKeycode = 8;

    /// The server's layout. From here on, a held key repeats as presses without releases.
    static std::unique_ptr<Keyboard> of_server(xcb_connection_t* server);
    /// The layout where there is no server.
    static std::unique_ptr<Keyboard> american();

    /// Reads the layout anew if an event of this type says that it has changed.
    void follow_layout(u8 event_type);

    VirtualKey virtual_key(xkb_keycode_t keycode, u16 state);
    /// What a key press types. A dead key gives nothing at all, and waits for the next key.
    std::optional<std::wstring> type(xkb_keycode_t keycode, u16 state);

private:
    bool read_server_layout();
    bool adopt(xkb_keymap* keymap);
    xkb_keysym_t keysym(xkb_keycode_t keycode, u16 state);
    std::wstring accented(xkb_keysym_t dead_key, xkb_keysym_t key);

    Owned<xkb_context, xkb_context_unref> context_;
    Owned<xkb_state, xkb_state_unref> state_;
    Owned<xkb_compose_table, xkb_compose_table_unref> accents_;  ///< read at the first dead key
    xkb_keysym_t dead_key_ = XKB_KEY_NoSymbol;

    xcb_connection_t* server_ = nullptr;
    i32 device_ = -1;
    u8 layout_event_ = 0;
};

}  // namespace posix
