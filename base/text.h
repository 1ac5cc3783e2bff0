// Formatting, and the reading of numbers from text that anybody may have typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/types.h"

namespace base {

/// `printf` into a string.
[[gnu::format(gnu_printf, 1, 2)]] std::string format(const char* pattern, ...);

/// Takes blanks, an optional sign and decimal digits off the front of `text`; the value saturates.
/// Without a digit, nothing is taken.
std::optional<int> take_int(std::string_view& text);

/// The number that `text` begins with, or 0.
inline int leading_int(std::string_view text) { return take_int(text).value_or(0); }

/// The value of a hexadecimal digit, or -1.
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// ASCII only, whatever the locale.
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

/// Text as typed on a command line, where the two characters `\n` stand for a line feed.
std::string typed_text(std::string_view text);

inline ByteView as_bytes(std::string_view text) {
    return {reinterpret_cast<const u8*>(text.data()), text.size()};
}

/// For operations that report through a message: `return base::fail(err, "no disk");`
inline bool fail(std::string& err, std::string message) {
    err = std::move(message);
    return false;
}

}  // namespace base
