/*
 * Keeps the window records and carries out the window calls on them, passing changes on to the
 * desktop when there is one. Without a desktop the same calls only update the record and call the
 * window procedure. RegisterClassW has to come before CreateWindowExW, which copies the registered
 * procedure into the window. Invalid areas gather in one rectangle until BeginPaint takes it.
 */
#include "platform/posix/window.h"

#include <utility>

#include "platform/posix/desktop.h"
#include "platform/posix/messages.h"
#include "platform/posix/unicode.h"

namespace posix {
namespace {

constexpr SIZE kOffScreenSize = {1920, 1080};

WNDPROC g_procedure = nullptr;
std::string g_class_name;
// Owns the windows, from CreateWindowExW until DestroyWindow deletes them. Both change the vector,
// which ends the validity of a span from all_windows().
std::vector<Window*> g_windows;

}  // namespace

std::span<Window* const> all_windows() { return g_windows; }

void Window::resize(SIZE new_size) {
    if (new_size.cx == size.cx && new_size.cy == size.cy) return;
    // Stored before the procedure is called, so that a WM_SIZE handler already sees the new size
    // and area.
    size = new_size;
    invalidate(client_area());
    procedure(this, WM_SIZE, 0, MAKELPARAM(size.cx, size.cy));
}

void Window::invalidate(RECT area) {
    // One rectangle covers everything: 0, 0, 10, 10 and 50, 50, 60, 60 become 0, 0, 60, 60. A
    // hidden window can skip this because ShowWindow invalidates all of it.
    if (visible) invalid = intersection(hull(invalid, area), client_area());
}

void Window::present(Bitmap& bitmap, RECT area, POINT source) const {
    if (desktop() && visible) desktop()->present(*this, bitmap, area, source);
}

}  // namespace posix

using namespace posix;

WORD RegisterClassW(const WNDCLASSW* window_class) {
    // A later registration replaces this one for new windows; existing ones keep their procedure.
    g_procedure = window_class->lpfnWndProc;
    g_class_name = to_utf8(window_class->lpszClassName);
    return 1;
}

HWND CreateWindowExW(DWORD, const wchar_t*, const wchar_t* title, DWORD, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
    if (!g_procedure) return nullptr;
    Window* window = g_windows.emplace_back(new Window);
    window->procedure = g_procedure;
    window->origin = {x, y};
    window->size = {width, height};
    window->dc.window = window;
    // The record is filled in first, since the desktop is handed the window itself. The title
    // follows because it is set on the desktop's window.
    if (desktop()) desktop()->create(*window, g_class_name);
    SetWindowTextW(window, title);
    return window;
}

BOOL DestroyWindow(HWND window) {
    // The handler runs while the window is still whole. Messages are dropped after it, so those it
    // posts to this window go too, and none is left with a dangling handle.
    window->procedure(window, WM_DESTROY, 0, 0);
    if (desktop()) desktop()->destroy(*window);
    drop_messages(window);
    std::erase(g_windows, window);
    delete window;
    return true;
}

LONG_PTR GetWindowLongPtrW(HWND window, int) { return window->user_data; }

// There is a single slot, whatever the index; returns the old value.
LONG_PTR SetWindowLongPtrW(HWND window, int, LONG_PTR value) {
    return std::exchange(window->user_data, value);
}

BOOL SetWindowTextW(HWND window, const wchar_t* title) {
    if (desktop()) desktop()->set_title(*window, to_utf8(title));
    return true;
}

BOOL ShowWindow(HWND window, int command) {
    // Any command but SW_HIDE shows the window. The result is the earlier visibility, not success.
    const bool was_visible = std::exchange(window->visible, command != SW_HIDE);
    if (window->visible == was_visible) return was_visible;
    window->invalid = window->visible ? window->client_area() : RECT{};
    if (desktop()) desktop()->show(*window);
    return was_visible;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    // The origin goes first, so a WM_SIZE handler set off by the next line sees the new position.
    if (!(flags & SWP_NOMOVE)) window->origin = {x, y};
    if (!(flags & SWP_NOSIZE)) window->resize({width, height});
    if (desktop()) desktop()->place(*window, flags);
    return true;
}

BOOL GetWindowRect(HWND window, RECT* rectangle) {
    const auto [x, y] = window->origin;
    *rectangle = {x, y, x + window->size.cx, y + window->size.cy};
    return true;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    *point = {point->x + window->origin.x, point->y + window->origin.y};
    return true;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    *point = {point->x - window->origin.x, point->y - window->origin.y};
    return true;
}

BOOL SetForegroundWindow(HWND window) {
    SetFocus(window);
    return true;
}

// Does nothing for a hidden window, and never reports which window had the focus before.
HWND SetFocus(HWND window) {
    if (desktop() && window->visible) desktop()->focus(*window);
    return nullptr;
}

int GetSystemMetrics(int index) {
    const SIZE screen = desktop() ? desktop()->screen_size() : kOffScreenSize;
    // Any index other than SM_CXSCREEN gives the height.
    return index == SM_CXSCREEN ? screen.cx : screen.cy;
}

BOOL UpdateWindow(HWND window) {
    // Calls the procedure directly, not through the queue. The area stays invalid unless the
    // handler calls BeginPaint.
    if (!is_empty(window->invalid)) window->procedure(window, WM_PAINT, 0, 0);
    return true;
}

// Emptying the invalid area here, before any drawing, keeps whatever is invalidated during the
// paint for the next one.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    *paint = {.hdc = &window->dc, .rcPaint = std::exchange(window->invalid, {})};
    return paint->hdc;
}

HDC GetDC(HWND window) {
    // Shared by all callers that pass null, so a colour or font set on it stays for the next.
    static DeviceContext screen;
    return window ? &window->dc : &screen;
}
