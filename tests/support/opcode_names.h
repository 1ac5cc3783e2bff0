// Sets of opcodes, written as patterns over their hexadecimal names.
#pragma once

#include <string_view>

namespace test {

/// Whether `name` fits one of the blank-separated `patterns`, in which "." stands for any digit and
/// "[4567]" for one of those given.
inline bool fits_any(std::string_view name, std::string_view patterns) {
    const std::size_t blank = patterns.find(' ');
    std::string_view pattern = patterns.substr(0, blank);
    std::size_t matched = 0;
    for (; matched < name.size() && !pattern.empty(); ++matched) {
        const std::size_t length = pattern[0] == '[' ? pattern.find(']') + 1 : 1;
        if (pattern[0] != '.' && pattern.find(name[matched]) >= length) break;
        pattern.remove_prefix(length);
    }
    return (matched == name.size() && pattern.empty()) ||
           (blank != patterns.npos && fits_any(name, patterns.substr(blank + 1)));
}

}  // namespace test
