// An X server, through XCB: it shows the windows, and its events become their messages.
//
// The server must offer a 24-bit true-colour visual, laid out as the bitmaps are, and the keyboard
// extension. When the connection is lost, the quit message is posted and all calls go unheard.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/posix/keyboard.h"
#include "platform/posix/owned.h"
#include "platform/posix/window.h"

namespace posix {

/// XCB's replies, errors and events come from malloc.
template <class T>
using Reply = Owned<T, ::free>;

class Desktop : Pinned {
public:
    static constexpr u8 kDepth = 24;

    /// Null when the server cannot be reached or will not do.
    static std::unique_ptr<Desktop> connect(const char* name);

    SIZE screen_size() const;
    Keyboard& keyboard() { return *keyboard_; }

    void create(Window& window, const std::string& class_name);
    void destroy(const Window& window);
    void set_title(const Window& window, const std::string& title);
    /// Shows or hides the window, as its record says.
    void show(const Window& window);
    /// Moves, sizes and raises the window, less what the SWP flags rule out.
    void place(const Window& window, UINT flags);
    void focus(const Window& window);

    /// The server has finished with the pixels when this returns.
    void present(const Window& window, Bitmap& bitmap, RECT area, POINT source);

    /// What to poll for events; -1 once the connection is lost.
    int descriptor() const;
    /// Whether an event has been read already, so that polling would miss it.
    bool has_event();
    /// Turns the next event into a message, if it stands for one. False when there is no event.
    bool handle_event();

private:
    struct Atoms {
        xcb_atom_t protocols, delete_window, name, utf8_string;
    };

    xcb_connection_t* server() const { return connection_.get(); }
    bool choose_visual();
    void intern_atoms();
    void set_property(const Window& window, xcb_atom_t property, xcb_atom_t type,
                      std::string_view text);

    bool offers_shared_memory() const;
    bool share(Bitmap& bitmap);
    void send_pixels(const Window& window, const Bitmap& bitmap, RECT area, POINT source);

    void on_key(const xcb_key_press_event_t& event, bool down);
    void on_button(const xcb_button_press_event_t& event, bool down);
    void on_motion(const xcb_motion_notify_event_t& event);
    void on_expose(const xcb_expose_event_t& event);
    void on_configure(const xcb_configure_notify_event_t& event);
    void on_client_message(const xcb_client_message_event_t& event);
    void on_focus_out(const xcb_focus_out_event_t& event);
    void on_leave(const xcb_leave_notify_event_t& event);
    void lose_keyboard(Window& window);

    std::shared_ptr<xcb_connection_t> connection_;  ///< shared bitmaps watch it
    const xcb_screen_t* screen_ = nullptr;
    xcb_visualid_t visual_ = 0;
    xcb_colormap_t colormap_ = 0;
    xcb_gcontext_t gc_ = 0;
    Atoms atoms_{};
    bool shares_memory_ = false;
    bool lost_ = false;
    std::unique_ptr<Keyboard> keyboard_;
    std::array<VirtualKey, 256> pressed_as_{};  ///< by keycode, what each key down went down as
    Reply<xcb_generic_event_t> next_event_;
};

}  // namespace posix
