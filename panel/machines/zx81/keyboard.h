// The ZX81's keys, by their place in the matrix.
#pragma once

#include <string_view>

namespace zx81 {

inline constexpr int kKeyColumns = 5;
inline constexpr int kShiftKey = 0;
/// The character that stands for SHIFT on its own.
inline constexpr char kShiftAlone = 1;

inline constexpr std::string_view kKeyLayout{
    "\0ZXCV"
    "ASDFG"
    "QWERT"
    "12345"
    "09876"
    "POIUY"
    "\rLKJH"
    " .MNB",
    8 * kKeyColumns};

/// Each symbol, then the key that gives it with SHIFT.
inline constexpr std::string_view kShiftedSymbols = "+K-J*B/V=L<N>M(I)O\"P:Z;X?C,.$U";

}  // namespace zx81
