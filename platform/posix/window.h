// What a window handle points to. Off-screen, this record is all there is of a window.
#pragma once

#include "platform/posix/objects.h"
#include "platform/posix/user.h"

namespace posix {

struct Window : Pinned {
    /// Takes a new size, and tells the window procedure if it is one.
    void resize(SIZE new_size);
    /// Asks for a paint message.
    void invalidate(RECT area);
    /// Shows `bitmap`, from `source` on, in `area`.
    void present(Bitmap& bitmap, RECT area, POINT source) const;

    RECT client_area() const { return {0, 0, size.cx, size.cy}; }

    WNDPROC procedure = nullptr;
    LONG_PTR user_data = 0;
    POINT origin{};  ///< on the screen
    SIZE size{};
    bool visible = false;
    RECT invalid{};
    DeviceContext dc;
    u32 id = 0;  ///< the desktop's name for it
};

std::span<Window* const> all_windows();

}  // namespace posix
