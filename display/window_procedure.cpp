// Each message of a window, as the event that X would have sent.
#include <cstdlib>

#include "display/events.h"
#include "display/keyboard.h"

namespace pxx {
namespace {

constexpr unsigned kAnyButton = Button1Mask | Button2Mask | Button3Mask;

unsigned state_mask() {
    // The sign bit of GetKeyState says that a key is down, the lowest bit that it is toggled on.
    // Caps Lock needs the second, as its light matters and not the finger on it.
    const auto held = [](int key, unsigned mask) { return GetKeyState(key) < 0 ? mask : 0; };
    return held(VK_SHIFT, ShiftMask) | (GetKeyState(VK_CAPITAL) & 1 ? LockMask : 0) |
           held(VK_CONTROL, ControlMask) | held(VK_MENU, Mod1Mask) | held(VK_LBUTTON, Button1Mask) |
           held(VK_MBUTTON, Button2Mask) | held(VK_RBUTTON, Button3Mask);
}

// The halves are signed. During a capture the pointer may be left of or above the window, so
// 0xFFFB must become -5 and not 65531.
POINT point_in(LPARAM lparam) {
    return {static_cast<i16>(LOWORD(lparam)), static_cast<i16>(HIWORD(lparam))};
}

/// The window that a message is for.
class Recipient {
public:
    // The window's user data holds its XID. While that is still zero, find_drawable wraps 0 - 1 to
    // the largest index and finds nothing.
    explicit Recipient(HWND hwnd)
        : hwnd_(hwnd),
          id_(static_cast<Window>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))),
          drawable_(find_drawable(id_)) {}

    void resized(int width, int height) const {
        // Minimising reports a size of zero; ignoring it keeps the picture for when the window
        // returns.
        if (!drawable_ || width == 0 || height == 0) return;
        if (width == drawable_->width && height == drawable_->height) return;
        // Comes before the mask test, since the back buffer has to follow the window even if the
        // client wants no events.
        drawable_->resize_dib(width, height);
        if (!asks_for(StructureNotifyMask)) return;

        XEvent event{};
        XConfigureEvent& configure = event.xconfigure;
        configure.type = ConfigureNotify;
        configure.event = configure.window = id_;
        configure.width = width;
        configure.height = height;
        enqueue(event);
    }

    /// An icon, or a window hidden, is unmapped in X.
    void unmapped() const {
        if (!asks_for(StructureNotifyMask)) return;
        XEvent event{};
        event.xunmap.type = UnmapNotify;
        event.xunmap.event = event.xunmap.window = id_;
        enqueue(event);
    }

    void lost_focus() const {
        if (!asks_for(FocusChangeMask)) return;
        XEvent event{};
        event.xfocus.type = FocusOut;
        event.xfocus.window = id_;
        event.xfocus.mode = NotifyNormal;
        event.xfocus.detail = NotifyNonlinear;
        enqueue(event);
    }

    void paint() const {
        // Even with nothing to show: a paint message comes again until it has been answered.
        PAINTSTRUCT paint{};
        const HDC screen = BeginPaint(hwnd_, &paint);
        if (drawable_ && drawable_->mem_dc) {
            // Copies the whole buffer; the context from BeginPaint clips it to the part that needs
            // painting.
            BitBlt(screen, 0, 0, drawable_->width, drawable_->height, drawable_->mem_dc, 0, 0,
                   SRCCOPY);
        }
        EndPaint(hwnd_, &paint);
        if (!asks_for(ExposureMask)) return;
        // BeginPaint filled in this local copy, so it can still be read after EndPaint. A
        // rectangle from (10, 20) to (110, 70) is reported as 100 by 50 at (10, 20).
        const auto [left, top, right, bottom] = paint.rcPaint;
        enqueue_expose(id_, left, top, std::max<int>(right - left, 0),
                       std::max<int>(bottom - top, 0));
    }

    void close() const {
        enqueue_close(id_, drawable_ ? drawable_->protocol : None, GetTickCount());
    }

    /// False for a key that has no keysym.
    bool key(int type, UINT virtual_key, LPARAM lparam) const {
        const KeySym keysym = to_keysym(virtual_key, HIWORD(lparam) & KF_EXTENDED, state_mask());
        if (keysym == NoSymbol) return false;
        POINT cursor{};
        // Key messages carry no pointer position, but X key events do.
        GetCursorPos(&cursor);

        XEvent event{};
        describe(event.xkey, type, to_client(cursor));
        event.xkey.keycode = virtual_key;
        // The serial is known only once the event is queued, so the text has to be stored
        // afterwards. For a zero nothing is stored.
        if (const u32 serial = enqueue(event)) {
            const UINT scan_code = HIWORD(lparam) & 0xFF;
            store_key_text(serial, keysym,
                           type == KeyPress ? typed_text(virtual_key, scan_code) : "");
        }
        return true;
    }

    void motion(POINT at) const {
        XEvent event{};
        describe(event.xmotion, MotionNotify, at, to_screen(at));
        enqueue(event);
    }

    void press(unsigned button, POINT at) const {
        // Keeps moves and the release coming to this window when a drag leaves it.
        SetCapture(hwnd_);
        enqueue_button(ButtonPress, button, at, to_screen(at));
    }

    void release(unsigned button, POINT at) const {
        // The button of this message already counts as up. If left and right are down and right is
        // released, left still holds the capture; it ends with the last button.
        if (!(state_mask() & kAnyButton)) ReleaseCapture();
        enqueue_button(ButtonRelease, button, at, to_screen(at));
    }

    void wheel(int delta, POINT on_screen) const {
        const unsigned button = delta > 0 ? Button4 : Button5;
        // X has no wheel, so each notch is a click: a delta of 240 gives two. One below a full
        // notch, such as 30, divides to zero and is raised to one.
        for (int notches = std::max(std::abs(delta) / WHEEL_DELTA, 1); notches > 0; --notches) {
            // A wheel message gives its position on the screen, unlike the other mouse messages,
            // hence the conversion.
            enqueue_button(ButtonPress, button, to_client(on_screen));
            enqueue_button(ButtonRelease, button, to_client(on_screen));
        }
    }

private:
    // Also false without a drawable, so callers that test this first need no null check of their
    // own.
    bool asks_for(i32 mask) const { return drawable_ && drawable_->event_mask & mask; }

    POINT to_client(POINT point) const {
        ScreenToClient(hwnd_, &point);
        return point;
    }

    POINT to_screen(POINT point) const {
        ClientToScreen(hwnd_, &point);
        return point;
    }

    /// Fills in what key, button and motion events have in common.
    void describe(auto& event, int type, POINT at, POINT on_screen = {}) const {
        event.type = type;
        event.window = id_;
        event.root = kRoot;
        event.time = GetTickCount();
        event.x = at.x;
        event.y = at.y;
        event.x_root = on_screen.x;
        event.y_root = on_screen.y;
        event.state = state_mask();
        event.same_screen = True;
    }

    void enqueue_button(int type, unsigned button, POINT at, POINT on_screen = {}) const {
        XEvent event{};
        describe(event.xbutton, type, at, on_screen);
        event.xbutton.button = button;
        enqueue(event);
    }

    HWND hwnd_;
    Window id_;
    DrawableImpl* drawable_;  ///< null while the window is being created
};

}  // namespace

// Returning 0 marks a message as dealt with, and breaking out of the switch hands it on to the
// system's default handling as well.
LRESULT CALLBACK wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const Recipient window(hwnd);
    const POINT at = point_in(lparam);
    switch (message) {
    case WM_SIZE:
        if (wparam == SIZE_MINIMIZED) window.unmapped();
        // Also runs after minimising, where the zero size makes it do nothing.
        window.resized(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_SHOWWINDOW:
        if (!wparam) window.unmapped();
        break;
    case WM_KILLFOCUS: window.lost_focus(); return 0;
    case WM_PAINT: window.paint(); return 0;
    // Returning 0 keeps the default handling from destroying the window; the client is told and
    // decides.
    case WM_CLOSE: window.close(); return 0;
    case WM_DESTROY: return 0;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Any key with a keysym stops here, so the system does not act on combinations such as
        // Alt+F4 itself.
        if (window.key(KeyPress, static_cast<UINT>(wparam), lparam)) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (window.key(KeyRelease, static_cast<UINT>(wparam), lparam)) return 0;
        break;

    case WM_MOUSEMOVE: window.motion(at); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click may arrive as its own message; X knows only presses, so
    // it counts as another one.
    case WM_LBUTTONDBLCLK: window.press(Button1, at); return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: window.press(Button2, at); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: window.press(Button3, at); return 0;
    case WM_LBUTTONUP: window.release(Button1, at); return 0;
    case WM_MBUTTONUP: window.release(Button2, at); return 0;
    case WM_RBUTTONUP: window.release(Button3, at); return 0;
    // The delta is signed: 0xFF88 is -120, one notch towards the user.
    case WM_MOUSEWHEEL: window.wheel(static_cast<i16>(HIWORD(wparam)), at); return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace pxx
