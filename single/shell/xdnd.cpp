/*
 * Plays the target window in a drag. The constructor announces support; handle must then see the
 * events in turn: enter names the source, position is answered with a status, and drop asks for
 * the file list. When SelectionNotify arrives, the list is read, the source is told that the drop
 * is finished, and the path goes to the caller.
 */
#include "single/shell/xdnd.h"

#include "base/text.h"

namespace single {

Xdnd::Xdnd(Display* display, Window window, const XdndCalls& calls)
    : display_(display), window_(window), calls_(calls) {
    // Xlib takes format 32 data as an array of long, so this has to be an Atom and not a 32-bit
    // integer.
    static constexpr Atom kVersion = 5;
    calls_.change_property(display_, window_, aware_, XA_ATOM, 32, PropModeReplace,
                           reinterpret_cast<const u8*>(&kVersion), 1);
}

std::optional<std::string> Xdnd::handle(const XEvent& event) {
    if (event.type == ClientMessage) on_message(event.xclient);
    if (event.type != SelectionNotify) return std::nullopt;

    const std::optional<std::string> path = read_drop();
    // Sent after the reading, because the source may discard the data once it hears that the drop
    // is finished.
    reply(finished_, 2);
    return path;
}

void Xdnd::on_message(const XClientMessageEvent& message) {
    if (message.message_type == enter_) {
        source_ = message.data.l[0];
    } else if (message.message_type == position_) {
        reply(status_, 4);
        XFlush(display_);
    } else if (message.message_type == drop_) {
        const Time time = message.data.l[2];
        calls_.convert_selection(display_, selection_, uri_list_, selection_, window_, time);
    }
}

void Xdnd::reply(Atom type, int action_word) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = source_;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = window_;
    event.xclient.data.l[1] = True;
    event.xclient.data.l[action_word] = action_copy_;
    calls_.send_event(display_, source_, False, NoEventMask, &event);
}

std::optional<std::string> Xdnd::read_drop() const {
    // Counted in units of four bytes, so at most 262144 bytes are read.
    constexpr i32 kMostWords = 65536;
    Atom type = None;
    int format = 0;
    u32 length = 0, bytes_after = 0;
    u8* data = nullptr;
    const int result =
        calls_.get_window_property(display_, window_, selection_, 0, kMostWords, False,
                                   AnyPropertyType, &type, &format, &length, &bytes_after, &data);
    if (result != Success || !data) return std::nullopt;
    const std::string path = first_path({reinterpret_cast<const char*>(data), length});
    XFree(data);
    return path;
}

std::string first_path(std::string_view uri_list) {
    constexpr std::string_view kScheme = "file://";
    std::string_view uri = uri_list.substr(0, uri_list.find_first_of("\r\n"));
    if (uri.starts_with(kScheme)) uri.remove_prefix(kScheme.size());

    // Made after the scheme is cut off, since it captures uri by value. Past the end it gives -1,
    // so a lone % there stays as it is.
    const auto digit = [uri](std::size_t i) {
        return i < uri.size() ? base::hex_digit(uri[i]) : -1;
    };
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // "%20" becomes 2 << 4 | 0 = 32, a space.
        if (uri[i] == '%' && digit(i + 1) >= 0 && digit(i + 2) >= 0) {
            path += static_cast<char>(digit(i + 1) << 4 | digit(i + 2));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}

}  // namespace single
