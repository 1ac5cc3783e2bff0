/*
 * Turns X keycodes and event states into Windows virtual key codes and typed text. of_server() or
 * american() makes a Keyboard, and adopt() installs its xkb state and replaces it when the layout
 * changes. virtual_key() and type() both look keys up through keysym(), which overwrites that
 * state on each call, so no modifier is remembered between events. What does carry over is a
 * pending dead key, which type() keeps for accented() to combine with a later key.
 */
#include "platform/posix/keyboard.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>
#include <utility>

#include "base/bits.h"
#include "base/text.h"
#include "platform/posix/user.h"

// The header is C, and has a field of this name.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace posix {
namespace {

// The low eight bits of an X event's state are Shift to Mod5; bits 13 and 14 number the layout.
// The pointer's buttons lie between and are in neither mask.
constexpr u16 kModifierBits = 0xFF, kLayoutBits = 0x6000;

struct NamedKey {
    xkb_keysym_t keysym;
    int code;
    // Not NoSymbol: code_of() is also asked about that, and a twin of 0 would make it a Backspace.
    xkb_keysym_t twin = XKB_KEY_VoidSymbol;  ///< the keypad's or the right hand's
};

constexpr NamedKey kNamedKeys[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB, XKB_KEY_ISO_Left_Tab},
    {XKB_KEY_Return, VK_RETURN, XKB_KEY_KP_Enter},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Shift_L, VK_SHIFT, XKB_KEY_Shift_R},
    {XKB_KEY_Control_L, VK_CONTROL, XKB_KEY_Control_R},
    {XKB_KEY_Alt_L, VK_MENU, XKB_KEY_Alt_R},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Prior, VK_PRIOR, XKB_KEY_KP_Prior},
    {XKB_KEY_Next, VK_NEXT, XKB_KEY_KP_Next},
    {XKB_KEY_End, VK_END, XKB_KEY_KP_End},
    {XKB_KEY_Home, VK_HOME, XKB_KEY_KP_Home},
    {XKB_KEY_Left, VK_LEFT, XKB_KEY_KP_Left},
    {XKB_KEY_Up, VK_UP, XKB_KEY_KP_Up},
    {XKB_KEY_Right, VK_RIGHT, XKB_KEY_KP_Right},
    {XKB_KEY_Down, VK_DOWN, XKB_KEY_KP_Down},
    {XKB_KEY_Insert, VK_INSERT, XKB_KEY_KP_Insert},
    {XKB_KEY_Delete, VK_DELETE, XKB_KEY_KP_Delete},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL, XKB_KEY_KP_Separator},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_equal, VK_OEM_PLUS, XKB_KEY_plus},
    {XKB_KEY_comma, VK_OEM_COMMA, XKB_KEY_less},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_apostrophe, VK_OEM_7},
};

/// The American keyboard's characters by scan code; a blank where the key has none.
constexpr std::string_view kAmericanKeys =
    "  1234567890-=  qwertyuiop[]  asdfghjkl;'` \\zxcvbnm,./";

constexpr bool between(xkb_keysym_t keysym, xkb_keysym_t first, xkb_keysym_t last) {
    return keysym >= first && keysym <= last;
}

constexpr bool is_dead(xkb_keysym_t keysym) {
    return between(keysym, XKB_KEY_dead_grave, XKB_KEY_dead_greek);
}

// Letters and digits are their own Windows codes, with letters in upper case: 'a' and 'A' both
// give 0x41. Zero means no code.
int code_of(xkb_keysym_t keysym) {
    if (between(keysym, '0', '9') || between(keysym, 'A', 'Z') || between(keysym, 'a', 'z')) {
        return base::to_upper(static_cast<char>(keysym));
    }
    if (between(keysym, XKB_KEY_KP_0, XKB_KEY_KP_9)) return VK_NUMPAD0 + (keysym - XKB_KEY_KP_0);
    if (between(keysym, XKB_KEY_F1, XKB_KEY_F24)) return VK_F1 + (keysym - XKB_KEY_F1);
    for (const NamedKey& key : kNamedKeys) {
        if (keysym == key.keysym || keysym == key.twin) return key.code;
    }
    return 0;
}

std::wstring text_of(xkb_keysym_t keysym) {
    if (keysym == XKB_KEY_ISO_Left_Tab) return L"\t";
    const auto character = static_cast<wchar_t>(xkb_keysym_to_utf32(keysym));
    return character == 0 || keysym == XKB_KEY_Delete ? L"" : std::wstring(1, character);
}

/// What a key types with Control held.
std::wstring control_text_of(xkb_keysym_t keysym) {
    // The low five bits make the control character: 'c', 0x63, gives 3 and '[', 0x5B, gives 0x1B.
    // '@' gives one zero character, which is not an empty string.
    if (between(keysym, '@', '_') || between(keysym, 'a', 'z')) {
        return std::wstring(1, static_cast<wchar_t>(keysym & 0x1F));
    }
    switch (keysym) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return L"\n";
    case XKB_KEY_BackSpace: return L"\x7F";
    case XKB_KEY_Escape:
    case XKB_KEY_space: return text_of(keysym);
    default: return L"";
    }
}

/// The keysym of the American key in the same place, or none.
xkb_keysym_t american_keysym(xkb_keycode_t keycode) {
    // Unsigned, so a keycode below 8 wraps to a huge number and fails the size test. Keycode 38 is
    // scan code 30, the 'a'.
    const std::size_t scan_code = keycode - Keyboard::kFirstKeycode;
    const char c = scan_code < kAmericanKeys.size() ? kAmericanKeys[scan_code] : ' ';
    return c == ' ' ? XKB_KEY_NoSymbol : c;
}

const char* locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name) return name;
    }
    return "C";
}

}  // namespace

std::unique_ptr<Keyboard> Keyboard::of_server(xcb_connection_t* server) {
    auto keyboard = std::make_unique<Keyboard>();
    keyboard->context_.reset(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (!keyboard->context_ ||
        !xkb_x11_setup_xkb_extension(server, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                     XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                     &keyboard->layout_event_, nullptr)) {
        return nullptr;
    }
    keyboard->server_ = server;
    keyboard->device_ = xkb_x11_get_core_keyboard_device_id(server);

    constexpr u16 kChanges = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr u16 kParts =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    // Asked for before the layout is first read, so that a change in between still brings an
    // event.
    xcb_xkb_select_events(server, XCB_XKB_ID_USE_CORE_KBD, kChanges, 0, kChanges, kParts, kParts,
                          nullptr);
    constexpr u32 kRepeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto request =
        xcb_xkb_per_client_flags(server, XCB_XKB_ID_USE_CORE_KBD, kRepeat, kRepeat, 0, 0, 0);
    xcb_discard_reply(server, request.sequence);
    return keyboard->read_server_layout() ? std::move(keyboard) : nullptr;
}

std::unique_ptr<Keyboard> Keyboard::american() {
    auto keyboard = std::make_unique<Keyboard>();
    // Without this flag, variables in the environment could fill in the names left null below.
    keyboard->context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!keyboard->context_) return nullptr;
    xkb_rule_names names{};
    names.layout = "us";
    xkb_keymap* keymap =
        xkb_keymap_new_from_names(keyboard->context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    return keyboard->adopt(keymap) ? std::move(keyboard) : nullptr;
}

void Keyboard::follow_layout(u8 event_type) {
    if (event_type == layout_event_) read_server_layout();
}

bool Keyboard::read_server_layout() {
    return adopt(xkb_x11_keymap_new_from_device(context_.get(), server_, device_,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// Takes over the caller's reference to `keymap`, which may be null. The new state holds a
// reference of its own, so this one is dropped at once. Without a new state the old one stays in
// use, so a failed reread does no harm.
bool Keyboard::adopt(xkb_keymap* keymap) {
    xkb_state* state = keymap ? xkb_state_new(keymap) : nullptr;
    xkb_keymap_unref(keymap);
    if (state) state_.reset(state);
    return state != nullptr;
}

xkb_keysym_t Keyboard::keysym(xkb_keycode_t keycode, u16 state) {
    // Sets the whole state: the event's modifiers count as held down, and none as latched or
    // locked. 0x2001 is Shift in layout 1.
    xkb_state_update_mask(state_.get(), state & kModifierBits, 0, 0, 0, 0,
                          base::bits(state, 13, 2));
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_.get(), keycode);
    // Windows has no Linefeed key; what ends a line with it is Return there.
    return keysym == XKB_KEY_Linefeed ? XKB_KEY_Return : keysym;
}

VirtualKey Keyboard::virtual_key(xkb_keycode_t keycode, u16 state) {
    // A key is known by its plain meaning, save on the keypad, where Num Lock has a say.
    const xkb_keysym_t meant = keysym(keycode, state);
    // Num Lock turns KP_Home into KP_7, hence VK_HOME into VK_NUMPAD7, so these keys are looked up
    // with their modifiers.
    const bool keypad = between(meant, XKB_KEY_KP_Space, XKB_KEY_KP_9);
    const xkb_keysym_t plain = keypad ? meant : keysym(keycode, state & kLayoutBits);
    const xkb_keysym_t by_place = american_keysym(keycode);
    // Dead keys have no character, so they are asked about separately. On a French layout keycode
    // 10 gives an ampersand; it types and its place is '1', so its code is '1'.
    const bool types = is_dead(plain) || xkb_keysym_to_utf32(plain) > ' ';

    // The digit row is the digits even where they take Shift.
    if (types && between(by_place, '0', '9')) return {code_of(by_place)};
    // The flag tells the keypad's Enter from Return, as both are VK_RETURN. A Cyrillic letter
    // finds no code here and takes that of its place.
    if (const int code = code_of(plain)) return {code, plain == XKB_KEY_KP_Enter};
    // Any other key that types needs some code, or its text would be lost.
    if (types) return {by_place ? code_of(by_place) : VK_OEM_3};
    return {};
}

std::optional<std::wstring> Keyboard::type(xkb_keycode_t keycode, u16 state) {
    const xkb_keysym_t key = keysym(keycode, state & ~XCB_MOD_MASK_CONTROL);
    if (state & XCB_MOD_MASK_CONTROL) {
        if (state & XCB_MOD_MASK_1) return L"";
        // On a Russian layout keycode 54 with Control still gives character 3, from the American
        // 'c'. Return has no American character and keeps its own keysym.
        const bool latin = key < 0x100 || !american_keysym(keycode);
        return control_text_of(latin ? key : american_keysym(keycode));
    }
    // A key that types nothing, such as Shift, returns here and leaves the dead key waiting.
    if (!is_dead(key) && (!dead_key_ || text_of(key).empty())) return text_of(key);
    // The exchange clears the dead key, so it is used once. A second dead key is combined with the
    // first.
    if (dead_key_) return accented(std::exchange(dead_key_, XKB_KEY_NoSymbol), key);
    dead_key_ = key;
    return std::nullopt;
}

std::wstring Keyboard::accented(xkb_keysym_t dead_key, xkb_keysym_t key) {
    // The table is read once and kept. The second locale serves when the user's has no table; if
    // both fail, the accent is dropped.
    for (const char* locale : {locale_name(), "en_US.UTF-8"}) {
        if (accents_) break;
        accents_.reset(xkb_compose_table_new_from_locale(context_.get(), locale,
                                                         XKB_COMPOSE_COMPILE_NO_FLAGS));
    }
    if (!accents_) return text_of(key);

    const auto compose = [&](xkb_keysym_t second) {
        const Owned<xkb_compose_state, xkb_compose_state_unref> sequence(
            xkb_compose_state_new(accents_.get(), XKB_COMPOSE_STATE_NO_FLAGS));
        xkb_compose_state_feed(sequence.get(), dead_key);
        xkb_compose_state_feed(sequence.get(), second);
        return text_of(xkb_compose_state_get_one_sym(sequence.get()));
    };
    // What does not combine is typed as the bare accent and then the key.
    const std::wstring combined = compose(key);
    // Acute then e gives one character. Acute then x gives none, so the accent composed with a
    // space comes before the x.
    return combined.empty() ? compose(XKB_KEY_space) + text_of(key) : combined;
}

}  // namespace posix
