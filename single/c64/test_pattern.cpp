// The pictures of --display-test.
#include <algorithm>

#include "base/assembler.h"
#include "single/c64/video.h"

namespace c64disp {
namespace {

using namespace c64;

constexpr u16 kIdleLoop = 0xC000;
constexpr u16 kGraphics = 0x2000;  // the bitmap, or the sprite
constexpr u8 kSolid = kReverse | kSpace;
constexpr u8 kYellow = 7;

// The jump names its absolute address, so the code works only where load_test_pattern copies it.
constexpr void idle_loop(base::Assembler& a) {
    a(0x4C, a.le16(kIdleLoop));  // jmp  *
}

/// A checkerboard, a ring with a cross through it, and diagonal stripes.
constexpr bool bitmap_pixel(int x, int y) {
    if (y < 48) return (y / 16 + x / 16) % 2 == 0;
    if (y > 151) return (x + y) % 16 <= 7;
    // Doubling y's distance from the centre (160, 100) makes the ring twice as wide as it is high:
    // 85 to 94 pixels out sideways, 43 to 47 up and down.
    const int dx = x - 160, dy = 2 * y - 200;
    const int distance = dx * dx + dy * dy;
    return (distance > 7200 && distance < 9000) || x == y + 60 || x + y == 260;
}

void load_bitmap(Machine& machine, bool multicolor) {
    // These bits are ORed in, so show_text_screen must have set both registers afresh first.
    machine.vic.regs[Vic::control_1] |= Vic::kBitmap;
    machine.vic.regs[Vic::control_2] |= multicolor ? Vic::kMulticolor : 0;
    machine.vic.regs[Vic::memory_pointers] = 0x18;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Ink is the high nibble and paper 6, blue, the low one; the sum wraps in a byte. Row
            // 5, column 12 gives 17 * 16 + 6 = 278, stored as $16: white on blue.
            put_cell(machine.ram, row, column, (row + column) * 16 + 6, row + 3 * column);
        }
    }
    for (int y = 0; y < kWindow.h; ++y) {
        for (int x = 0; x < kWindow.w; ++x) {
            u8& byte = machine.ram[kGraphics + (y / 8 * kColumns + x / 8) * 8 + y % 8];
            base::set_bits(byte, 0x80 >> x % 8, bitmap_pixel(x, y));
        }
    }
}

void load_text(Ram& ram) {
    put_line(ram, 1, "C64 DISPLAY TEST - 40X25 TEXT 8X8");
    put_line(ram, 3, "READY.");
    put_line(ram, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    put_line(ram, 7, "THE QUICK BROWN FOX JUMPS OVER");
    put_line(ram, 13, "BORDER LT BLUE / BG BLUE / FG LT BLUE");
    put_line(ram, 23, "320X200 HIRES - 160X200 MULTICOLOR");
    for (int i = 0; i < 32; ++i) {
        put_cell(ram, 10, 2 + i, kSolid, i / 2);
        put_cell(ram, 11, 2 + i, kSolid, 15 - i / 2);
        put_cell(ram, 15, 4 + i, kGraphic + i);
    }
    for (int column = 0; column < kColumns; ++column) {
        put_cell(ram, 20, column, kSolid, column);
        put_cell(ram, 21, column, kSolid, column + 8);
    }
}

/// Sprite 0, at (304, 200).
void load_diamond(Machine& machine) {
    auto& regs = machine.vic.regs;
    // 304 needs a ninth bit: 256 in the high register and 48 in the sprite's own.
    regs[Vic::sprite_enable] = regs[Vic::sprite_x_high] = 0x01;
    regs[Vic::sprite_x] = 304 - 256;
    regs[Vic::sprite_y] = 200;
    regs[Vic::sprite_color] = kYellow;
    machine.ram[kScreen + kSpritePointers] = kGraphics / 64;
    for (int y = 0; y < kSpriteHeight; ++y) {
        // Row 0 has reach 0 and lights x 11 and 12; row 10 has reach 10 and lights 1 to 22.
        const int reach = std::min(y, 20 - y);
        for (int x = 0; x < kSpriteWidth; ++x) {
            u8& byte = machine.ram[kGraphics + (y * kSpriteWidth + x) / 8];
            base::set_bits(byte, 0x80 >> x % 8, x >= 11 - reach && x <= 12 + reach);
        }
    }
}

}  // namespace

void load_test_pattern(Machine& machine, std::string_view name) {
    machine.powered = true;
    std::ranges::copy(base::assemble<idle_loop>(), &machine.ram[kIdleLoop]);
    machine.vic.show_text_screen();
    clear_screen(machine.ram);
    // Bitmap and sprite data both live at kGraphics, so only one of the two is loaded.
    if (name == "hires" || name == "multi") {
        load_bitmap(machine, name == "multi");
    } else {
        load_text(machine.ram);
        load_diamond(machine);
    }
}

}  // namespace c64disp
