// The TRS-80's keys, by their place in the matrix.
#pragma once

#include <string_view>

namespace trs80 {

inline constexpr int kKeyColumns = 8;
inline constexpr int kShiftKey = 7 * kKeyColumns;

inline constexpr std::string_view kKeyLayout{
    "@ABCDEFG"
    "HIJKLMNO"
    "PQRSTUVW"
    "XYZ\0\0\0\0\0"
    "01234567"
    "89:;,-./"
    "\r\0\0\0\0\0\0 "
    "\0\0\0\0\0\0\0\0",
    8 * kKeyColumns};

/// Each symbol, then the key that gives it with SHIFT. SHIFT with minus is the equals sign, so
/// there is no key for the underscore.
inline constexpr std::string_view kShiftedSymbols = "!1\"2#3$4%5&6'7(8)9<,>.?/*:+;=-";

}  // namespace trs80
