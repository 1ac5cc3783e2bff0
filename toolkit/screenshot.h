// Pictures of the program's own window. The PNG is uncompressed, so it needs no library.
#pragma once

#include <string>

#include "display/xlib.h"

/// The window's own size where it can be read, else `width` and `height` as they are. False, with
/// the reason, for a window that has no picture to take.
bool px_window_size(Display* display, Window window, int& width, int& height, std::string& err);

/// Appends the window's top-left `width` by `height` pixels to `rgb`, three bytes each.
bool px_capture_rgb(Display* display, Window window, int width, int height, Bytes& rgb,
                    std::string& err);

/// Lets the drawing settle, then writes the window as a PNG. `width` and `height` count only when
/// the window's own cannot be read. A picture that stays black is a failure.
bool px_screenshot_window(Display* display, Window window, int width, int height,
                          const std::string& path, std::string& err);

bool px_write_png_rgb(const std::string& path, int width, int height, ByteView rgb,
                      std::string& err);

/// Errors are ignored: they show when the file is opened.
void px_make_parent_dirs(const std::string& path);
