#include "platform/posix/input.h"

#include "base/bits.h"
#include "platform/posix/desktop.h"
#include "platform/posix/messages.h"

namespace posix {
namespace {

struct Modifier {
    u16 mask;
    int key;
    BYTE flag = Input::kDown;
};

constexpr Modifier kModifiers[] = {
    {.mask = XCB_MOD_MASK_SHIFT, .key = VK_SHIFT},
    {.mask = XCB_MOD_MASK_LOCK, .key = VK_CAPITAL, .flag = Input::kToggled},
    {.mask = XCB_MOD_MASK_CONTROL, .key = VK_CONTROL},
    {.mask = XCB_MOD_MASK_1, .key = VK_MENU},
    {.mask = XCB_BUTTON_MASK_1, .key = VK_LBUTTON},
    {.mask = XCB_BUTTON_MASK_2, .key = VK_MBUTTON},
    {.mask = XCB_BUTTON_MASK_3, .key = VK_RBUTTON},
};

Keyboard* active_keyboard() {
    if (desktop()) return &desktop()->keyboard();
    static const std::unique_ptr<Keyboard> off_screen = Keyboard::american();
    return off_screen.get();
}

}  // namespace

void Input::note(u16 state, POINT new_pointer) {
    x_state = state;
    pointer = new_pointer;
    for (const Modifier& m : kModifiers) base::set_bits(keys[m.key], m.flag, state & m.mask);
}

void Input::set_down(int key, bool down) { base::set_bits(keys[key], kDown, down); }

void Input::let_go_of_keys() {
    for (int key = 0; key < std::ssize(keys); ++key) {
        if (key != VK_LBUTTON && key != VK_MBUTTON && key != VK_RBUTTON) set_down(key, false);
    }
}

}  // namespace posix

using namespace posix;

SHORT GetKeyState(int key) {
    const BYTE state = g_input.keys[key & 0xFF];
    return static_cast<i8>(state);
}

BOOL GetKeyboardState(BYTE* keys) {
    std::ranges::copy(g_input.keys, keys);
    return true;
}

BOOL SetKeyboardState(BYTE* keys) {
    std::copy_n(keys, g_input.keys.size(), g_input.keys.begin());
    return true;
}

BOOL GetCursorPos(POINT* point) {
    *point = g_input.pointer;
    return true;
}

int ToUnicode(UINT, UINT scan_code, const BYTE* keys, wchar_t* text, int room, UINT) {
    Keyboard* keyboard = active_keyboard();
    if (!keyboard) return 0;
    u16 state = g_input.x_state;
    for (const Modifier& m : kModifiers) base::set_bits(state, m.mask, keys[m.key] & m.flag);
    const auto typed = keyboard->type(scan_code + Keyboard::kFirstKeycode, state);
    return typed ? static_cast<int>(typed->copy(text, room)) : -1;
}
