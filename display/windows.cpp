// Windows: drawables that the system shows.
#include <utility>

#include "display/layer.h"

using namespace pxx;

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

/// The drawable, if it has a system window.
DrawableImpl* find_window(Window id) {
    DrawableImpl* drawable = find_drawable(id);
    return drawable && drawable->hwnd ? drawable : nullptr;
}

/// The size with caption and borders.
SIZE outer_size(unsigned width, unsigned height) {
    RECT frame = to_rect(0, 0, width, height);
    AdjustWindowRect(&frame, kWindowStyle, false);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

/// A window's position has 16 bits on every system.
int on_screen(int coordinate) { return std::clamp<int>(coordinate, INT16_MIN, INT16_MAX); }

}  // namespace

void pxx::present(const DrawableImpl& drawable) {
    if (!drawable.mapped || !drawable.hwnd || !drawable.bits) return;
    const HDC screen = GetDC(drawable.hwnd);
    BitBlt(screen, 0, 0, drawable.width, drawable.height, drawable.mem_dc, 0, 0, SRCCOPY);
    ReleaseDC(drawable.hwnd, screen);
}

Window XCreateSimpleWindow(Display*, Window, int x, int y, unsigned width, unsigned height,
                           unsigned, u32, u32 background) {
    const Lock lock(g_mu);
    if (!XOpenDisplay(nullptr)) return None;
    auto window = std::make_unique<DrawableImpl>();
    window->is_window = true;
    window->background_pixel = background;
    if (!window->make_dib(width, height)) return None;
    window->clear(window->bounds());

    const SIZE size = outer_size(width, height);
    const HWND hwnd =
        CreateWindowExW(0, kWindowClass, L"Pallux", kWindowStyle, on_screen(x), on_screen(y),
                        size.cx, size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return None;
    window->hwnd = hwnd;
    const Window id = add_drawable(std::move(window));
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, id);
    return id;
}

int XDestroyWindow(Display*, Window id) {
    const Lock lock(g_mu);
    DrawableImpl* window = find_drawable(id);
    if (!window) return 0;
    if (window->hwnd) DestroyWindow(std::exchange(window->hwnd, nullptr));
    window->mapped = false;
    return 1;
}

int XMapWindow(Display*, Window id) {
    const Lock lock(g_mu);
    DrawableImpl* window = find_window(id);
    if (!window) return 0;
    window->mapped = true;
    ShowWindow(window->hwnd, SW_SHOW);
    UpdateWindow(window->hwnd);
    present(*window);
    return 1;
}

int XUnmapWindow(Display*, Window id) {
    const Lock lock(g_mu);
    DrawableImpl* window = find_window(id);
    if (!window) return 0;
    window->mapped = false;
    ShowWindow(window->hwnd, SW_HIDE);
    return 1;
}

int XStoreName(Display*, Window id, const char* title) {
    const Lock lock(g_mu);
    if (auto* window = find_window(id)) {
        SetWindowTextW(window->hwnd, widen(title ? title : "").c_str());
    }
    return 1;
}

int XSelectInput(Display*, Window id, i32 mask) {
    const Lock lock(g_mu);
    if (auto* window = find_drawable(id)) window->event_mask = mask;
    return 1;
}

Status XSetWMProtocols(Display*, Window id, const Atom* protocols, int count) {
    const Lock lock(g_mu);
    DrawableImpl* window = find_drawable(id);
    if (window && protocols && count > 0) window->protocol = protocols[0];
    return 1;
}

Status XGetWindowAttributes(Display*, Window id, XWindowAttributes* attributes) {
    const Lock lock(g_mu);
    const DrawableImpl* window = find_drawable(id);
    if (!window || !attributes) return 0;
    RECT frame{};
    if (window->hwnd) GetWindowRect(window->hwnd, &frame);

    *attributes = {};
    attributes->x = frame.left;
    attributes->y = frame.top;
    attributes->width = window->width;
    attributes->height = window->height;
    attributes->depth = static_cast<int>(window->depth);
    attributes->visual = &g_display->visual;
    attributes->root = kRoot;
    attributes->c_class = InputOutput;
    attributes->colormap = kColormap;
    attributes->map_state = window->mapped ? IsViewable : IsUnmapped;
    attributes->all_event_masks = attributes->your_event_mask = window->event_mask;
    return 1;
}

int XResizeWindow(Display*, Window id, unsigned width, unsigned height) {
    const Lock lock(g_mu);
    DrawableImpl* window = find_window(id);
    if (!window) return 0;
    if (!is_valid_size(width, height)) return 1;
    const SIZE size = outer_size(width, height);
    SetWindowPos(window->hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    window->resize_dib(static_cast<int>(width), static_cast<int>(height));
    return 1;
}

int XMoveWindow(Display*, Window id, int x, int y) {
    const Lock lock(g_mu);
    if (auto* window = find_window(id)) {
        SetWindowPos(window->hwnd, nullptr, on_screen(x), on_screen(y), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
    return 1;
}

int XMoveResizeWindow(Display* display, Window id, int x, int y, unsigned width, unsigned height) {
    const Lock lock(g_mu);
    XMoveWindow(display, id, x, y);
    return XResizeWindow(display, id, width, height);
}

int XRaiseWindow(Display*, Window id) {
    const Lock lock(g_mu);
    if (auto* window = find_window(id)) {
        SetWindowPos(window->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(window->hwnd);
    }
    return 1;
}

int XSetWindowBackground(Display*, Window id, u32 pixel) {
    const Lock lock(g_mu);
    if (auto* window = find_drawable(id)) window->background_pixel = pixel;
    return 1;
}

int XSetInputFocus(Display*, Window id, int, Time) {
    const Lock lock(g_mu);
    if (auto* window = find_window(id); window && window->mapped) SetFocus(window->hwnd);
    return 1;
}

int XGetInputFocus(Display*, Window* focus, int* revert_to) {
    if (focus) *focus = None;
    if (revert_to) *revert_to = RevertToParent;
    return 1;
}
