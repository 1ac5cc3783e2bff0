// The queue of messages and what feeds it: the desktop, if there is one, and signals.
#pragma once

#include <chrono>

#include "platform/posix/types.h"

namespace posix {

class Desktop;

/// Connects to the X server that DISPLAY names, if it names one; false when that fails.
bool open_desktop();
void close_desktop();

/// Null off-screen.
Desktop* desktop();

/// Sleeps until a message may be waiting, or for `limit` at the longest.
void wait_for_message(std::chrono::microseconds limit);

void drop_messages(HWND window);

}  // namespace posix
