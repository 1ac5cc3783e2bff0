/*
 * Turns Windows virtual keys into X keysyms, and keeps the keysym and text of each key event under
 * its serial for XLookupString to find. The window procedure stores an entry once a key event has
 * been queued; when the event is retired, its serial joins a second queue, from whose front old
 * entries are forgotten. One key table serves both the translation of keys and the conversion
 * between keysyms and names. The map and the queue of serials are shared state under g_mu:
 * XLookupString takes the lock itself, while the functions in pxx leave that to their caller.
 */
#include "display/keyboard.h"

#include <cstdio>
#include <unordered_map>

namespace pxx {
namespace {

constexpr KeySym kKeypad0 = 0xFFB0, kKeypadEnter = 0xFF8D, kF1 = 0xFFBE, kF35 = 0xFFE0;

struct Key {
    UINT virtual_key;
    KeySym keysym;
    // Defaults to the plain keysym, so Shift changes nothing for an entry that leaves this out.
    KeySym shifted = keysym;
    // Null for keys that the name lookups do not know; XStringToKeysym has to skip these before
    // comparing.
    const char* name = nullptr;
};

constexpr Key kKeys[] = {
    {.virtual_key = VK_BACK, .keysym = 0xFF08, .name = "BackSpace"},
    {.virtual_key = VK_TAB, .keysym = 0xFF09, .shifted = 0xFE20, .name = "Tab"},
    {.virtual_key = VK_RETURN, .keysym = XK_Return, .name = "Return"},
    {.virtual_key = VK_ESCAPE, .keysym = XK_Escape, .name = "Escape"},
    {.virtual_key = VK_SPACE, .keysym = XK_space, .name = "space"},
    {.virtual_key = VK_HOME, .keysym = 0xFF50, .name = "Home"},
    {.virtual_key = VK_LEFT, .keysym = 0xFF51, .name = "Left"},
    {.virtual_key = VK_UP, .keysym = 0xFF52, .name = "Up"},
    {.virtual_key = VK_RIGHT, .keysym = 0xFF53, .name = "Right"},
    {.virtual_key = VK_DOWN, .keysym = 0xFF54, .name = "Down"},
    {.virtual_key = VK_PRIOR, .keysym = 0xFF55, .name = "Page_Up"},
    {.virtual_key = VK_NEXT, .keysym = 0xFF56, .name = "Page_Down"},
    {.virtual_key = VK_END, .keysym = 0xFF57, .name = "End"},
    {.virtual_key = VK_INSERT, .keysym = 0xFF63, .name = "Insert"},
    {.virtual_key = VK_DELETE, .keysym = 0xFFFF, .name = "Delete"},
    {.virtual_key = VK_SHIFT, .keysym = 0xFFE1},
    {.virtual_key = VK_CONTROL, .keysym = 0xFFE3},
    {.virtual_key = VK_CAPITAL, .keysym = 0xFFE5},
    {.virtual_key = VK_MENU, .keysym = 0xFFE9},
    {.virtual_key = VK_MULTIPLY, .keysym = 0xFFAA},
    {.virtual_key = VK_ADD, .keysym = 0xFFAB},
    {.virtual_key = VK_SUBTRACT, .keysym = 0xFFAD},
    {.virtual_key = VK_DECIMAL, .keysym = 0xFFAE},
    {.virtual_key = VK_DIVIDE, .keysym = 0xFFAF},
    {.virtual_key = VK_OEM_1, .keysym = ';', .shifted = ':'},
    {.virtual_key = VK_OEM_PLUS, .keysym = '=', .shifted = '+'},
    {.virtual_key = VK_OEM_COMMA, .keysym = ',', .shifted = '<'},
    {.virtual_key = VK_OEM_MINUS, .keysym = '-', .shifted = '_'},
    {.virtual_key = VK_OEM_PERIOD, .keysym = '.', .shifted = '>'},
    {.virtual_key = VK_OEM_2, .keysym = '/', .shifted = '?'},
    {.virtual_key = VK_OEM_3, .keysym = '`', .shifted = '~'},
    {.virtual_key = VK_OEM_4, .keysym = '[', .shifted = '{'},
    {.virtual_key = VK_OEM_5, .keysym = '\\', .shifted = '|'},
    {.virtual_key = VK_OEM_6, .keysym = ']', .shifted = '}'},
    {.virtual_key = VK_OEM_7, .keysym = '\'', .shifted = '"'},
};

struct KeyText {
    KeySym keysym;
    std::string text;
};

constexpr std::size_t kRetiredKeysKept = 256;

std::unordered_map<u32, KeyText> g_key_text;
// Serials in the order in which their events left the queue, the next to be forgotten at the
// front.
std::deque<u32> g_retired_keys;

}  // namespace

KeySym to_keysym(UINT key, bool extended, unsigned state) {
    const bool shift = state & ShiftMask, caps_lock = state & LockMask;
    if (key >= '0' && key <= '9') return key;
    // Shift and Caps Lock cancel out: with both on, 'A' gives 'a'.
    if (key >= 'A' && key <= 'Z') return shift != caps_lock ? key : key - 'A' + 'a';
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return kKeypad0 + key - VK_NUMPAD0;
    // Both ranges run in step, so VK_F5 gives 0xFFBE + 4 = 0xFFC2.
    if (key >= VK_F1 && key <= VK_F24) return kF1 + key - VK_F1;
    // Must come before the table search, where VK_RETURN stands for the main Return key; only the
    // extended flag tells the two apart.
    if (key == VK_RETURN && extended) return kKeypadEnter;
    const Key* found = std::ranges::find(kKeys, key, &Key::virtual_key);
    if (found == std::end(kKeys)) return NoSymbol;
    return shift ? found->shifted : found->keysym;
}

std::string typed_text(UINT virtual_key, UINT scan_code) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    wchar_t wide[7];
    const int count = ToUnicode(virtual_key, scan_code, keys, wide, std::size(wide), 0);
    // Zero means that the key types nothing, a negative count that it is a dead key waiting for
    // the next one.
    if (count <= 0) return {};
    // Seven UTF-16 units need at most three bytes each, 21 in all, so the conversion cannot run
    // out of room.
    char text[31];
    return std::string(
        text, WideCharToMultiByte(CP_UTF8, 0, wide, count, text, sizeof text, nullptr, nullptr));
}

void store_key_text(u32 serial, KeySym keysym, std::string text) {
    g_key_text[serial] = {keysym, std::move(text)};
}

void retire_key_text(const XEvent& event) {
    if (event.type != KeyPress && event.type != KeyRelease) return;
    g_retired_keys.push_back(event.xkey.serial);
    // Each call adds one serial and drops at most one: the 257th retired key event erases the text
    // of the first.
    if (g_retired_keys.size() <= kRetiredKeysKept) return;
    g_key_text.erase(g_retired_keys.front());
    g_retired_keys.pop_front();
}

}  // namespace pxx

using namespace pxx;

int XLookupString(const XKeyEvent* event, char* buffer, int length, KeySym* keysym, void*) {
    const Lock lock(g_mu);
    const auto found = event ? g_key_text.find(event->serial) : g_key_text.end();
    const bool known = found != g_key_text.end();
    // Written before the early return, and also for an unknown or null event: XLookupKeysym passes
    // no buffer and relies on it.
    if (keysym) *keysym = known ? found->second.keysym : NoSymbol;
    if (!known || !buffer || length <= 0) return 0;
    // Copies at most `length` bytes and adds no terminator, so the caller must go by the returned
    // count.
    return static_cast<int>(found->second.text.copy(buffer, length));
}

KeySym XLookupKeysym(const XKeyEvent* event, int) {
    KeySym keysym;
    XLookupString(event, nullptr, 0, &keysym, nullptr);
    return keysym;
}

KeySym XStringToKeysym(const char* name) {
    const std::string_view wanted = name ? name : "";
    // The cast keeps a byte above 0x7F from being sign-extended: 0xE9 stays 0xE9.
    if (wanted.size() == 1) return static_cast<u8>(wanted[0]);
    for (const Key& key : kKeys) {
        if (key.name && key.name == wanted) return key.keysym;
    }
    return NoSymbol;
}

const char* XKeysymToString(KeySym keysym) {
    // The result lasts until the same thread's next call. Four bytes are enough for the longest
    // name, "F35", and its terminator.
    thread_local char name[4];
    if (keysym >= ' ' && keysym <= '~') {
        std::snprintf(name, sizeof name, "%c", static_cast<char>(keysym));
        return name;
    }
    if (keysym >= kF1 && keysym <= kF35) {
        std::snprintf(name, sizeof name, "F%u", keysym - kF1 + 1);
        return name;
    }
    const Key* found = std::ranges::find(kKeys, keysym, &Key::keysym);
    // Null for an unknown keysym and also for a listed key without a name, such as Shift.
    return found == std::end(kKeys) ? nullptr : found->name;
}
