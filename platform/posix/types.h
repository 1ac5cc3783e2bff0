// Win32's basic types, at the widths that they have on Windows. The exception is the wide
// character, which here holds a whole code point.
#pragma once

#include "base/types.h"

namespace posix {
struct DeviceContext;
struct Object;
struct Window;
}  // namespace posix

using BOOL = int;
using BYTE = u8;
using WORD = u16;
using DWORD = u32;
using UINT = u32;
using SHORT = i16;
using LONG = i32;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using HANDLE = void*;
using HINSTANCE = void*;
using HCURSOR = void*;
using HDC = posix::DeviceContext*;
using HWND = posix::Window*;
using HGDIOBJ = posix::Object*;
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPEN = HGDIOBJ;
using HRGN = HGDIOBJ;

struct POINT {
    LONG x, y;
};

struct SIZE {
    LONG cx, cy;
};

/// The right and bottom edges lie just outside.
struct RECT {
    LONG left, top, right, bottom;
};

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>(value >> 16); }
constexpr LPARAM MAKELPARAM(int low, int high) { return DWORD{LOWORD(high)} << 16 | LOWORD(low); }
constexpr WPARAM MAKEWPARAM(int low, int high) { return MAKELPARAM(low, high); }
