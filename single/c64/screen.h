// The text screen where the KERNAL keeps it, and the screen codes that it is written in.
#pragma once

#include <array>
#include <string_view>

#include "base/types.h"

namespace c64 {

using Ram = std::array<u8, 0x10000>;

inline constexpr int kColumns = 40, kRows = 25, kCells = kColumns * kRows;
inline constexpr u16 kScreen = 0x0400;
inline constexpr u16 kColorRam = 0xD800;

inline constexpr u8 kSpace = 0x20;
inline constexpr u8 kGraphic = 0x40;
inline constexpr u8 kReverse = 0x80;
inline constexpr u8 kLightBlue = 14;

/// The character of a screen code, reversed or not; a space where ASCII has none.
char to_ascii(u8 code);

void put_cell(Ram& ram, int row, int column, u8 code, int color = kLightBlue);
/// Spaces in light blue.
void clear_screen(Ram& ram);
/// Letters, digits and "-./:" from column 2, with a space for anything else.
void put_line(Ram& ram, int row, std::string_view text);

}  // namespace c64
