// Tables of the names that an option takes.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

template <class T>
struct Named {
    std::string_view name;
    T value;
};

/// False, and `value` stays, for a text that is none of the names.
template <class T, std::size_t N>
constexpr bool look_up(const Named<T> (&table)[N], std::string_view text, T& value) {
    for (const Named<T>& entry : table) {
        if (entry.name != text) continue;
        value = entry.value;
        return true;
    }
    return false;
}

}  // namespace base
