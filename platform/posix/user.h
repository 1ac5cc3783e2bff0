// Windows, messages and the keyboard.
//
// There is one window class and one message queue, used by one thread at a time. Every window is a
// top-level one whose frame belongs to the desktop, so its rectangle is its client area.
#pragma once

#include "platform/posix/types.h"

#define CALLBACK

// Messages

inline constexpr UINT WM_DESTROY = 0x02, WM_SIZE = 0x05, WM_KILLFOCUS = 0x08, WM_PAINT = 0x0F;
inline constexpr UINT WM_CLOSE = 0x10, WM_QUIT = 0x12, WM_SHOWWINDOW = 0x18;
inline constexpr UINT WM_KEYDOWN = 0x100, WM_KEYUP = 0x101;
inline constexpr UINT WM_SYSKEYDOWN = 0x104, WM_SYSKEYUP = 0x105;
inline constexpr UINT WM_MOUSEMOVE = 0x200, WM_MOUSEWHEEL = 0x20A;
inline constexpr UINT WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202, WM_LBUTTONDBLCLK = 0x203;
inline constexpr UINT WM_RBUTTONDOWN = 0x204, WM_RBUTTONUP = 0x205, WM_RBUTTONDBLCLK = 0x206;
inline constexpr UINT WM_MBUTTONDOWN = 0x207, WM_MBUTTONUP = 0x208, WM_MBUTTONDBLCLK = 0x209;

inline constexpr UINT PM_REMOVE = 1;
inline constexpr int WHEEL_DELTA = 120;
/// In the high word of a key message's `lParam`, above the scan code: a key of the keypad's or
/// the right hand's, a key that was already down, a key that goes up.
inline constexpr int KF_EXTENDED = 0x100, KF_REPEAT = 0x4000, KF_UP = 0x8000;
/// `wParam` of the size message of a window that has become an icon.
inline constexpr WPARAM SIZE_MINIMIZED = 1;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

/// Takes the next message, whichever window it is for.
BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT remove);
LRESULT DispatchMessageW(const MSG* message);
BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int code);

// No character messages are made, and no message has a default action.
inline BOOL TranslateMessage(const MSG*) { return false; }
inline LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Windows

inline constexpr UINT CS_VREDRAW = 0x1, CS_HREDRAW = 0x2;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0xCF0000;
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int SW_HIDE = 0, SW_SHOW = 5;
inline constexpr UINT SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4;
inline constexpr HWND HWND_TOP = nullptr;
inline constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1;
inline constexpr const char* IDC_ARROW = nullptr;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    HINSTANCE hInstance;
    HCURSOR hCursor;
    const wchar_t* lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    RECT rcPaint;
};

WORD RegisterClassW(const WNDCLASSW* window_class);
HWND CreateWindowExW(DWORD extended_style, const wchar_t* class_name, const wchar_t* title,
                     DWORD style, int x, int y, int width, int height, HWND parent, void* menu,
                     HINSTANCE instance, void* parameter);
BOOL DestroyWindow(HWND window);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
BOOL SetWindowTextW(HWND window, const wchar_t* title);
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rectangle);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
int GetSystemMetrics(int index);

BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
HDC GetDC(HWND window);

// A window keeps its context for life, and shows the desktop's own arrow.
inline BOOL EndPaint(HWND, const PAINTSTRUCT*) { return true; }
inline int ReleaseDC(HWND, HDC) { return 1; }
inline BOOL AdjustWindowRect(RECT*, DWORD, BOOL) { return true; }
inline HCURSOR LoadCursor(HINSTANCE, const char*) { return nullptr; }

// Keyboard and pointer. Letters and digits are their own virtual keys, in upper case.

inline constexpr int VK_LBUTTON = 1, VK_RBUTTON = 2, VK_MBUTTON = 4;
inline constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32;
inline constexpr int VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_CAPITAL = 20;
inline constexpr int VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36;
inline constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;
inline constexpr int VK_INSERT = 45, VK_DELETE = 46;
inline constexpr int VK_NUMPAD0 = 96, VK_NUMPAD9 = 105, VK_F1 = 112, VK_F24 = 135;
inline constexpr int VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189;
inline constexpr int VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219;
inline constexpr int VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222;

/// As of the message last taken: negative while the key is down, odd while it is toggled on.
SHORT GetKeyState(int key);
BOOL GetKeyboardState(BYTE* keys);
BOOL SetKeyboardState(BYTE* keys);
/// The number of characters that the key types, or -1 for a dead key.
int ToUnicode(UINT key, UINT scan_code, const BYTE* keys, wchar_t* text, int room, UINT flags);
BOOL GetCursorPos(POINT* point);

// An X server gives a window the pointer for as long as a button is down, unasked.
inline HWND SetCapture(HWND) { return nullptr; }
inline BOOL ReleaseCapture() { return true; }
