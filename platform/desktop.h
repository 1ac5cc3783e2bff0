// The few things for which Win32 has no call, since on Windows the desktop is simply there.
#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

namespace platform {

/// From here on a request to end the process (a signal, or Ctrl-C or the closing of a Windows
/// console) arrives as the quit message, and a call that is waiting for a file gives up. A program
/// that ignores the request is ended outright by a later one. A write to a pipe that nobody reads
/// fails, without ending the program.
void catch_quit_requests();

/// False when a desktop is named but cannot be reached. Where none is named, windows exist
/// off-screen.
bool open_desktop();
void close_desktop();

/// Whether anybody can see the windows.
bool has_desktop();

/// Sleeps until a message may be waiting, or for `limit` at the longest.
void wait_for_message(std::chrono::microseconds limit);

/// Writes `bytes` at the end of `file`, which is open to append and unbuffered, in one piece: what
/// another program appends at the same moment goes before or after them, never among them. Gives
/// how many were written.
std::size_t append_whole(std::FILE* file, std::string_view bytes);

}  // namespace platform
