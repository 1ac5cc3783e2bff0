// The server's events as window messages.
#include "platform/posix/desktop.h"
#include "platform/posix/input.h"

namespace posix {
namespace {

constexpr u8 kSentByClient = 0x80;
constexpr xcb_button_t kWheelUp = 4, kWheelDown = 5;

struct Button {
    int key;
    UINT down, up;
};

/// X's buttons 1 to 3.
constexpr Button kButtons[] = {
    {.key = VK_LBUTTON, .down = WM_LBUTTONDOWN, .up = WM_LBUTTONUP},
    {.key = VK_MBUTTON, .down = WM_MBUTTONDOWN, .up = WM_MBUTTONUP},
    {.key = VK_RBUTTON, .down = WM_RBUTTONDOWN, .up = WM_RBUTTONUP},
};

Window* find_window(xcb_window_t id) {
    const auto windows = all_windows();
    const auto found = std::ranges::find(windows, id, &Window::id);
    return found == windows.end() ? nullptr : *found;
}

/// Notes what a key, button or motion event tells of the pointer and the modifiers, and returns
/// its window.
Window* note_input(const auto& event) {
    Window* window = find_window(event.event);
    if (window) window->origin = {event.root_x - event.event_x, event.root_y - event.event_y};
    g_input.note(event.state, {event.root_x, event.root_y});
    return window;
}

template <class Event>
const Event& as(const xcb_generic_event_t& event) {
    return reinterpret_cast<const Event&>(event);
}

}  // namespace

int Desktop::descriptor() const { return lost_ ? -1 : xcb_get_file_descriptor(server()); }

bool Desktop::has_event() {
    if (!next_event_) next_event_.reset(xcb_poll_for_queued_event(server()));
    return next_event_ || (!lost_ && xcb_connection_has_error(server()));
}

bool Desktop::handle_event() {
    const Reply<xcb_generic_event_t> event(next_event_ ? next_event_.release()
                                                       : xcb_poll_for_event(server()));
    if (!event) {
        if (!lost_ && xcb_connection_has_error(server())) {
            lost_ = true;
            PostQuitMessage(0);
        }
        return false;
    }

    switch (const u8 type = event->response_type & ~kSentByClient) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: on_key(as<xcb_key_press_event_t>(*event), type == XCB_KEY_PRESS); break;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        on_button(as<xcb_button_press_event_t>(*event), type == XCB_BUTTON_PRESS);
        break;
    case XCB_MOTION_NOTIFY: on_motion(as<xcb_motion_notify_event_t>(*event)); break;
    case XCB_EXPOSE: on_expose(as<xcb_expose_event_t>(*event)); break;
    case XCB_CONFIGURE_NOTIFY: on_configure(as<xcb_configure_notify_event_t>(*event)); break;
    case XCB_CLIENT_MESSAGE: on_client_message(as<xcb_client_message_event_t>(*event)); break;
    case XCB_FOCUS_OUT: on_focus_out(as<xcb_focus_out_event_t>(*event)); break;
    case XCB_LEAVE_NOTIFY: on_leave(as<xcb_leave_notify_event_t>(*event)); break;
    case XCB_UNMAP_NOTIFY:
        if (Window* window = find_window(as<xcb_unmap_notify_event_t>(*event).window)) {
            PostMessageW(window, WM_SHOWWINDOW, false, 0);
        }
        break;
    case XCB_DESTROY_NOTIFY:
        // Ours are forgotten before this comes, so somebody else has taken the window away.
        if (find_window(as<xcb_destroy_notify_event_t>(*event).window)) PostQuitMessage(0);
        break;
    default: keyboard_->follow_layout(type); break;
    }
    return true;
}

// X reports the state before a key or button changed; Windows reports it after.

void Desktop::on_key(const xcb_key_press_event_t& event, bool down) {
    Window* window = note_input(event);
    VirtualKey key = keyboard_->virtual_key(event.detail, event.state);
    // A program that maps a spare keycode for one press, as xdotool does to type a character that
    // the layout lacks, may map it back before the release is read: that key still comes up.
    VirtualKey& pressed = pressed_as_[event.detail];
    if (!down && key.code == 0) key = pressed;
    pressed = down ? key : VirtualKey{};
    if (!window || key.code == 0) return;
    const bool again = down && g_input.is_down(key.code);
    g_input.set_down(key.code, down);

    const bool system = g_input.is_down(VK_MENU) && !g_input.is_down(VK_CONTROL);
    const UINT message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    const int scan_code = event.detail - Keyboard::kFirstKeycode;
    // As on Windows, a key that was down already (an auto-repeat) says so, and so does a release.
    const int flags =
        (key.extended ? KF_EXTENDED : 0) | (again || !down ? KF_REPEAT : 0) | (down ? 0 : KF_UP);
    PostMessageW(window, message, key.code, MAKELPARAM(1, scan_code | flags));
}

void Desktop::on_button(const xcb_button_press_event_t& event, bool down) {
    Window* window = note_input(event);
    if (!window) return;
    if (event.detail >= 1 && event.detail <= std::size(kButtons)) {
        const Button& button = kButtons[event.detail - 1];
        g_input.set_down(button.key, down);
        PostMessageW(window, down ? button.down : button.up, 0,
                     MAKELPARAM(event.event_x, event.event_y));
    } else if (down && (event.detail == kWheelUp || event.detail == kWheelDown)) {
        const int delta = event.detail == kWheelUp ? WHEEL_DELTA : -WHEEL_DELTA;
        PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
                     MAKELPARAM(event.root_x, event.root_y));
    }
}

void Desktop::on_motion(const xcb_motion_notify_event_t& event) {
    if (Window* window = note_input(event)) {
        PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(event.event_x, event.event_y));
    }
}

void Desktop::on_expose(const xcb_expose_event_t& event) {
    if (Window* window = find_window(event.window)) {
        window->invalidate({event.x, event.y, event.x + event.width, event.y + event.height});
    }
}

void Desktop::on_configure(const xcb_configure_notify_event_t& event) {
    Window* window = find_window(event.window);
    if (!window) return;

    // The event may be out of date, and its position is within a window manager's frame.
    const auto size_request = xcb_get_geometry(server(), window->id);
    const auto origin_request =
        xcb_translate_coordinates(server(), window->id, screen_->root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(server(), size_request, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(server(), origin_request, nullptr));
    if (origin) window->origin = {origin->dst_x, origin->dst_y};
    if (size) window->resize({size->width, size->height});
}

void Desktop::on_focus_out(const xcb_focus_out_event_t& event) {
    Window* window = find_window(event.event);
    if (window && event.detail != XCB_NOTIFY_DETAIL_INFERIOR) lose_keyboard(*window);
}

// Where the keyboard follows the pointer, as it does on a server with no window manager, the
// pointer takes it along out of the window, and the server tells nothing of the focus.
void Desktop::on_leave(const xcb_leave_notify_event_t& event) {
    Window* window = find_window(event.event);
    if (!window || event.mode != XCB_NOTIFY_MODE_NORMAL ||
        event.detail == XCB_NOTIFY_DETAIL_INFERIOR) {
        return;
    }
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(server(), xcb_get_input_focus(server()), nullptr));
    if (focus && focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) lose_keyboard(*window);
}

// What comes up elsewhere is never seen here.
void Desktop::lose_keyboard(Window& window) {
    g_input.let_go_of_keys();
    PostMessageW(&window, WM_KILLFOCUS, 0, 0);
}

void Desktop::on_client_message(const xcb_client_message_event_t& event) {
    Window* window = find_window(event.window);
    if (window && event.type == atoms_.protocols && event.data.data32[0] == atoms_.delete_window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

}  // namespace posix
