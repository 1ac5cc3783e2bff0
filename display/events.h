// From the system's messages to the display's queue of events.
#pragma once

#include "display/layer.h"

namespace pxx {

/// Runs inside a call that holds the lock, and so takes none.
LRESULT CALLBACK wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

/// Stamps an event and queues it. Returns its serial, or 0 without a display.
u32 enqueue(XEvent event);
void enqueue_expose(Window window, int x, int y, int width, int height);
/// Asks the program to close `window`, through its protocol atom if it has given one.
void enqueue_close(Window window, Atom protocol, Time time);

void discard_events();

}  // namespace pxx
