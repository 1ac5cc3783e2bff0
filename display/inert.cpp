// The calls that speak to other clients or about the server, of which there are none.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "display/layer.h"

namespace {

// Kept only so that the next XSetErrorHandler call can return it.
XErrorHandler g_error_handler = nullptr;

/// Zeroes each output that the caller has asked for.
void clear(auto*... outputs) { (..., (outputs ? void(*outputs = {}) : void())); }

}  // namespace

// Zero is a failure status in Xlib, whatever the arguments.
Status XSendEvent(Display*, Window, Bool, i32, XEvent*) { return 0; }
int XChangeProperty(Display*, Window, Atom, Atom, int, int, const u8*, int) { return 0; }
int XConvertSelection(Display*, Atom, Atom, Atom, Window, Time) { return 0; }
Status XInitThreads() { return 1; }
void XSetWMNormalHints(Display*, Window, XSizeHints*) {}

int XGetWindowProperty(Display*, Window, Atom, i32, i32, Bool, Atom, Atom* actual_type,
                       int* actual_format, u32* count, u32* bytes_after, u8** data) {
    // Success with no type, no items and null data is how Xlib reports a property that does not
    // exist. Without the clearing, a caller would read its own uninitialised variables.
    clear(actual_type, actual_format, count, bytes_after, data);
    return Success;
}

Bool XQueryExtension(Display*, const char*, int* opcode, int* event, int* error) {
    clear(opcode, event, error);
    return False;
}

XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    const pxx::Lock lock(pxx::g_mu);
    return std::exchange(g_error_handler, handler);
}

int XGetErrorText(Display*, int code, char* buffer, int length) {
    // The text is cut to fit and still terminated: code 3 in 8 bytes gives "X error". A negative
    // length must not reach snprintf, which would take it as a huge size.
    if (buffer && length > 0) std::snprintf(buffer, length, "X error %d", code);
    return 1;
}

int XFree(void* data) {
    std::free(data);
    return 1;
}
