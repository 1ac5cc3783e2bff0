/*
 * Converts between UTF-8 and wide text that holds one code point per element. Decoding is strict
 * and goes through take_character; encoding goes through to_utf8, which expects valid code points.
 * Both Win32 entry points take real lengths, write no terminator, and return 0 when the result
 * does not fit.
 */
#include "platform/posix/unicode.h"

#include <bit>

#include "platform/posix/kernel.h"

namespace posix {
namespace {

/// By the number of bytes that follow the first.
constexpr u32 kLowest[] = {0, 0x80, 0x800, 0x10000};
constexpr u8 kLeadMark[] = {0x00, 0xC0, 0xE0, 0xF0};

constexpr bool is_character(u32 code) {
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

/// Takes a character off the front of `text`; -1 for anything else.
int take_character(std::string_view& text) {
    // `text` must not be empty. After -1 it may or may not have advanced, so the caller has to
    // stop.
    const u8 lead = text.front();
    const std::size_t ones = std::countl_one(lead), trail = ones ? ones - 1 : 0;
    if (ones == 1 || ones > 4 || trail >= text.size()) return -1;
    // The shift binds first: three leading ones leave the mask 0x0F. E2 82 AC thus builds 0x2,
    // 0x82 and then 0x20AC.
    u32 code = lead & 0x7F >> ones;
    for (const u8 byte : text.substr(1, trail)) {
        if ((byte & 0xC0) != 0x80) return -1;
        code = code << 6 | (byte & 0x3F);
    }
    text.remove_prefix(1 + trail);
    // The lower bound rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    return code >= kLowest[trail] && is_character(code) ? static_cast<int>(code) : -1;
}

}  // namespace

std::string to_utf8(std::wstring_view wide) {
    std::string text;
    for (const u32 code : wide) {
        int trail = (code >= kLowest[1]) + (code >= kLowest[2]) + (code >= kLowest[3]);
        // 0xE9 has one trailing byte: 0xC0 | 3 gives C3, then 0x80 | 0x29 gives A9.
        text += static_cast<char>(kLeadMark[trail] | code >> 6 * trail);
        while (trail-- > 0) text += static_cast<char>(0x80 | (code >> 6 * trail & 0x3F));
    }
    return text;
}

}  // namespace posix

int MultiByteToWideChar(UINT, DWORD, const char* text, int length, wchar_t* wide, int room) {
    int count = 0;
    for (std::string_view rest(text, length); !rest.empty(); ++count) {
        const int code = posix::take_character(rest);
        // Room is checked only when another character is there, so text that fits exactly
        // succeeds. On failure `wide` may already be partly written.
        if (code < 0 || count == room) return 0;
        wide[count] = static_cast<wchar_t>(code);
    }
    return count;
}

int WideCharToMultiByte(UINT, DWORD, const wchar_t* wide, int length, char* text, int room,
                        const char*, BOOL*) {
    const std::string bytes = posix::to_utf8(std::wstring_view(wide, length));
    // Nothing is copied unless all of it fits.
    return std::ssize(bytes) <= room ? static_cast<int>(bytes.copy(text, room)) : 0;
}
