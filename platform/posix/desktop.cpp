// The connection, and the requests that make and move windows.
#include "platform/posix/desktop.h"

#include <csignal>

namespace posix {
namespace {

constexpr u32 kEventMask =
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
    XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_EXPOSURE |
    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_LEAVE_WINDOW;

// Little-endian order and 32 bits a pixel are both checked, since a server may also pack depth 24
// into three bytes.
bool takes_our_pixels(const xcb_setup_t& setup) {
    const std::span formats(xcb_setup_pixmap_formats(&setup), setup.pixmap_formats_len);
    return setup.image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
           std::ranges::any_of(formats, [](const xcb_format_t& format) {
               return format.depth == Desktop::kDepth && format.bits_per_pixel == 32;
           });
}

}  // namespace

std::unique_ptr<Desktop> Desktop::connect(const char* name) {
    auto desktop = std::make_unique<Desktop>();
    int screen_number = 0;
    desktop->connection_.reset(xcb_connect(name, &screen_number), xcb_disconnect);
    xcb_connection_t* server = desktop->server();
    // xcb_connect gives an object even when it fails, so the error has to be asked for. Each early
    // return drops the desktop, and the deleter then disconnects.
    if (xcb_connection_has_error(server)) return nullptr;
    std::signal(SIGPIPE, SIG_IGN);  // a server that goes away must not take the program with it

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(server));
    // The display name picks the screen: ":0.1" gives 1, so the iterator moves on once from the
    // first.
    for (; screen_number > 0; --screen_number) xcb_screen_next(&screens);
    desktop->screen_ = screens.data;
    desktop->keyboard_ = Keyboard::of_server(server);
    if (!desktop->keyboard_ || !desktop->choose_visual()) return nullptr;

    desktop->intern_atoms();
    desktop->shares_memory_ = desktop->offers_shared_memory();
    return desktop;
}

bool Desktop::choose_visual() {
    if (!takes_our_pixels(*xcb_get_setup(server()))) return false;
    auto depths = xcb_screen_allowed_depths_iterator(screen_);
    for (; depths.rem > 0; xcb_depth_next(&depths)) {
        if (depths.data->depth != kDepth) continue;
        for (const auto& visual :
             std::span(xcb_depth_visuals(depths.data), depths.data->visuals_len)) {
            // A red mask of 0xFF0000 puts red in bits 16 to 23, the third byte of a little-endian
            // pixel.
            if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR || visual.red_mask != 0xFF0000) {
                continue;
            }
            visual_ = visual.visual_id;
            // The visual need not be the root window's, and the server refuses a window whose
            // colormap belongs to another visual.
            colormap_ = xcb_generate_id(server());
            xcb_create_colormap(server(), XCB_COLORMAP_ALLOC_NONE, colormap_, screen_->root,
                                visual_);
            return true;
        }
    }
    return false;
}

void Desktop::intern_atoms() {
    // Each call waits for its reply before the next name is sent; a failed one leaves
    // XCB_ATOM_NONE.
    const auto intern = [this](std::string_view name) {
        const auto request = xcb_intern_atom(server(), false, name.size(), name.data());
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(server(), request, nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    atoms_ = {.protocols = intern("WM_PROTOCOLS"),
              .delete_window = intern("WM_DELETE_WINDOW"),
              .name = intern("_NET_WM_NAME"),
              .utf8_string = intern("UTF8_STRING")};
}

// The root is asked each time because the sizes in screen_ date from the connection and miss a
// later change of resolution. They serve only when no reply comes.
SIZE Desktop::screen_size() const {
    const Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(server(), xcb_get_geometry(server(), screen_->root), nullptr));
    return root ? SIZE{root->width, root->height}
                : SIZE{screen_->width_in_pixels, screen_->height_in_pixels};
}

void Desktop::create(Window& window, const std::string& class_name) {
    // No background, and the picture stays put in a resize: the server has nothing to flash.
    const u32 values[] = {0, XCB_GRAVITY_NORTH_WEST, kEventMask, colormap_};
    window.id = xcb_generate_id(server());
    // The values must stand in the order of their mask bits, lowest first, whatever the order of
    // the flags here. The border pixel has to be given: the default copies the parent's border,
    // which fails if the parent has another depth.
    xcb_create_window(
        server(), kDepth, window.id, screen_->root, window.origin.x, window.origin.y,
        window.size.cx, window.size.cy, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual_,
        XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    // This asks the window manager to send a message when the user closes the window, which
    // on_client_message turns into WM_CLOSE, instead of cutting the connection.
    xcb_change_property(server(), XCB_PROP_MODE_REPLACE, window.id, atoms_.protocols, XCB_ATOM_ATOM,
                        32, 1, &atoms_.delete_window);
    // WM_CLASS holds two strings, instance and class, each with its own terminating zero: "abc"
    // becomes 8 bytes.
    set_property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, class_name + '\0' + class_name + '\0');
    // A graphics context needs a drawable to take its depth and root from, so it waits for the
    // first window. It then serves the later ones too, since all have the same depth, and outlives
    // the window it was made with.
    if (gc_ == 0) {
        gc_ = xcb_generate_id(server());
        xcb_create_gc(server(), gc_, window.id, 0, nullptr);
    }
}

void Desktop::destroy(const Window& window) {
    xcb_destroy_window(server(), window.id);
    // XCB only buffers requests, so without a flush this one could sit unsent while the program
    // waits for messages.
    xcb_flush(server());
}

void Desktop::set_property(const Window& window, xcb_atom_t property, xcb_atom_t type,
                           std::string_view text) {
    // The 8 is the width of an item in bits, so the length counts bytes; zeros within the text are
    // kept.
    xcb_change_property(server(), XCB_PROP_MODE_REPLACE, window.id, property, type, 8, text.size(),
                        text.data());
}

void Desktop::set_title(const Window& window, const std::string& title) {
    // Taking each char as u8 matters: where char is signed, a byte such as 0xC3 would be negative
    // and pass for ASCII. The STRING type means Latin-1, so other titles are marked as UTF-8.
    const bool ascii = std::ranges::all_of(title, [](u8 c) { return c < 0x80; });
    set_property(window, XCB_ATOM_WM_NAME, ascii ? xcb_atom_t{XCB_ATOM_STRING} : atoms_.utf8_string,
                 title);
    set_property(window, atoms_.name, atoms_.utf8_string, title);
    xcb_flush(server());
}

void Desktop::show(const Window& window) {
    (window.visible ? xcb_map_window : xcb_unmap_window)(server(), window.id);
    xcb_flush(server());
}

void Desktop::place(const Window& window, UINT flags) {
    // The values are signed because a window may lie left of or above the screen's origin. They
    // too follow the order of the mask bits, x before y and width before height.
    const auto configure = [&](u16 fields, std::initializer_list<i32> values) {
        xcb_configure_window(server(), window.id, fields, values.begin());
    };
    if (!(flags & SWP_NOMOVE)) {
        configure(XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {window.origin.x, window.origin.y});
    }
    if (!(flags & SWP_NOSIZE)) {
        configure(XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                  {window.size.cx, window.size.cy});
    }
    // Flags of 0 send all three requests, while SWP_NOMOVE | SWP_NOSIZE only raises the window.
    if (!(flags & SWP_NOZORDER)) configure(XCB_CONFIG_WINDOW_STACK_MODE, {XCB_STACK_MODE_ABOVE});
    xcb_flush(server());
}

void Desktop::focus(const Window& window) {
    // The window must be viewable by now, or the server answers with an error and the focus stays
    // put. If it is hidden later, the focus goes to its parent.
    xcb_set_input_focus(server(), XCB_INPUT_FOCUS_PARENT, window.id, XCB_CURRENT_TIME);
    xcb_flush(server());
}

}  // namespace posix
