// Wide text, for the libraries that want UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace posix {

std::string to_utf8(std::wstring_view wide);

}  // namespace posix
