/*
 * Builds strings from printf patterns, reads integers off the front of a text, folds ASCII case
 * and turns a typed backslash-n into a line feed.
 */
#include "base/text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>

namespace base {

std::string format(const char* pattern, ...) {
    std::va_list args;
    va_start(args, pattern);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);

    // A negative length, which reports an encoding error, becomes an empty string. The first pass
    // used up `args`, so the second needs a fresh `va_start`.
    std::string text(std::max(length, 0), '\0');
    va_start(args, pattern);
    std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    va_end(args);
    return text;
}

std::optional<int> take_int(std::string_view& text) {
    std::size_t at = std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size());
    const bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+')) ++at;

    const std::size_t first_digit = at;
    // The negative limit is one larger: "-2147483649" stops at 2147483648 and yields INT_MIN.
    // Clamping at each digit keeps `value` from overflowing, and surplus digits are still
    // consumed.
    const i64 limit = negative ? -i64{INT_MIN} : INT_MAX;
    i64 value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), limit);
    }
    if (at == first_digit) return std::nullopt;
    text.remove_prefix(at);
    return static_cast<int>(negative ? -value : value);
}

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = to_upper(c);
    return upper;
}

std::string to_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = to_lower(c);
    return lower;
}

std::string typed_text(std::string_view text) {
    std::string typed;
    for (const char c : text) {
        // The backslash is already in `typed`, so it is overwritten.
        if (c == 'n' && typed.ends_with('\\')) {
            typed.back() = '\n';
        } else {
            typed += c;
        }
    }
    return typed;
}

}  // namespace base
