// The receiving end of the Xdnd drag-and-drop protocol, version 5: every drag is welcome, and the
// first file of a drop is taken. The display layer has no selections, so on it no drop arrives.
#pragma once

#include <optional>
#include <string>

#include "display/xlib.h"

namespace single {

/// The calls that reach other clients, so that a test can play the source.
struct XdndCalls {
    decltype(&XChangeProperty) change_property = XChangeProperty;
    decltype(&XSendEvent) send_event = XSendEvent;
    decltype(&XConvertSelection) convert_selection = XConvertSelection;
    decltype(&XGetWindowProperty) get_window_property = XGetWindowProperty;
};

class Xdnd {
public:
    /// Announces that the window takes drops.
    Xdnd(Display* display, Window window, const XdndCalls& calls = {});

    /// Answers the source. Gives the path when the event completes a drop.
    std::optional<std::string> handle(const XEvent& event);

private:
    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }
    void on_message(const XClientMessageEvent& message);
    /// Every reply begins with our window and "accepted", and names the action somewhere after.
    void reply(Atom type, int action_word) const;
    std::optional<std::string> read_drop() const;

    Display* display_;
    Window window_;
    XdndCalls calls_;
    Window source_ = None;

    const Atom aware_ = atom("XdndAware");
    const Atom enter_ = atom("XdndEnter");
    const Atom position_ = atom("XdndPosition");
    const Atom status_ = atom("XdndStatus");
    const Atom drop_ = atom("XdndDrop");
    const Atom finished_ = atom("XdndFinished");
    const Atom selection_ = atom("XdndSelection");
    const Atom action_copy_ = atom("XdndActionCopy");
    const Atom uri_list_ = atom("text/uri-list");
};

/// The first entry of a text/uri-list, without "file://" and with its %XX escapes decoded.
std::string first_path(std::string_view uri_list);

}  // namespace single
