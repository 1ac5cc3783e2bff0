/*
 * Turns the state that the machine was left in into one picture, painted back to front: border
 * colour, the cells of the bitmap or text, sprites, and last the margins of a smaller text area.
 * render reads the mode and address registers once into Setup, which settles what the drawing
 * functions then share. The machine is only read, never changed. Addresses are a bank's base plus
 * an offset within it, and glyph chooses between RAM, the character ROM and the built-in font.
 */
#include "single/c64/video.h"

#include "base/bits.h"

namespace c64disp {
namespace {

using c64::kColumns, c64::kRows, c64::Machine, c64::Vic;

constexpr u32 kPowerOff = 0x12101C;
constexpr int kBankSize = 0x4000;

// Where the VIC finds the character ROM's two sets.
constexpr int kUpperCaseSet = 0x1000, kLowerCaseSet = 0x1800;
// Where the KERNAL keeps the cursor.
constexpr u16 kCursorColumn = 0xD3, kCursorRow = 0xD6;

using Colors = std::array<u32, 4>;

u32 color(int number) { return palette[number & 0x0F]; }
u8 peek(const Machine& machine, int address) { return machine.ram[address & 0xFFFF]; }

Cell cell_at(const u8* bytes) {
    Cell cell;
    std::copy_n(bytes, cell.size(), cell.begin());
    return cell;
}

Cell inverted(Cell cell) {
    for (u8& row : cell) row = ~row;
    return cell;
}

/// What the registers ask for. One that is still 0 counts as set up for the usual text screen.
struct Setup {
    bool display_on, bitmap, extended_color, multicolor;
    int columns, rows;
    int bank_base, screen_base, charset_base, bitmap_base;  ///< the last three within the bank

    explicit Setup(const Machine& machine) {
        const auto reg = [&](Vic::Register index, u8 usual) {
            return machine.vic.regs[index] ? machine.vic.regs[index] : usual;
        };
        const u8 control_1 = reg(Vic::control_1, Vic::kDisplayOn | Vic::kRows25);
        const u8 control_2 = reg(Vic::control_2, Vic::kColumns40);
        const u8 pointers = reg(Vic::memory_pointers, 0x14);

        display_on = control_1 & Vic::kDisplayOn;
        bitmap = control_1 & Vic::kBitmap;
        // Extended colour is off under a bitmap, and multicolour is off under extended colour, so
        // draw_text never sees both.
        extended_color = !bitmap && (control_1 & Vic::kExtendedColor);
        multicolor = !extended_color && (control_2 & Vic::kMulticolor);
        columns = bitmap || (control_2 & Vic::kColumns40) ? kColumns : kColumns - 2;
        rows = bitmap || (control_1 & Vic::kRows25) ? kRows : kRows - 1;
        bank_base = machine.vic_bank * kBankSize;
        // The usual $14 gives the screen at 1 * $400 = $0400 and characters at 2 * $800 = $1000;
        // $18 gives the same screen and a bitmap at $2000.
        screen_base = base::bits(pointers, 4, 4) * 0x400;
        charset_base = base::bits(pointers, 1, 3) * 0x800;
        bitmap_base = base::bits(pointers, 3, 1) * 0x2000;
    }

    /// The cells are centred in the frame.
    Rect cells() const {
        // With 38 columns x is (384 - 304) / 2 = 40, 8 pixels inside the window; with 40 it is 32,
        // the window's own edge.
        return {(kWidth - 8 * columns) / 2, (kHeight - 8 * rows) / 2, 8 * columns, 8 * rows};
    }
};

void draw_hires_cell(u32* pixels, const Cell& cell, u32 ink, u32 paper) {
    for (int y = 0; y < 8; ++y) base::shift_out(pixels + y * kWidth, cell[y], ink, paper);
}

/// Each pair of bits picks a colour for two pixels.
void draw_multicolor_cell(u32* pixels, const Cell& cell, const Colors& colors) {
    for (int y = 0; y < 8; ++y) {
        u32* row = pixels + y * kWidth;
        // The leftmost pair is the highest: $1B is 00 01 10 11 and shows colours 0, 1, 2, 3.
        for (int x = 0; x < 8; x += 2) row[x] = row[x + 1] = colors[cell[y] >> (6 - x) & 3];
    }
}

void draw_bitmap(Frame& frame, const Machine& machine, const Setup& setup) {
    for (int index = 0; index < c64::kCells; ++index) {
        u32* pixels = &frame.at(kWindow.x + index % kColumns * 8, kWindow.y + index / kColumns * 8);
        // Even in bank 3 the last byte is at $C000 + $2000 + 7999 = 65343, so this direct read
        // stays within RAM.
        const Cell cell = cell_at(&machine.ram[setup.bank_base + setup.bitmap_base + index * 8]);
        const u8 pair = peek(machine, setup.bank_base + setup.screen_base + index);
        if (setup.multicolor) {
            // Pair 00 is the background, 01 and 10 the screen byte's high and low nibbles, 11 the
            // colour RAM.
            draw_multicolor_cell(pixels, cell,
                                 {color(machine.vic.background[0]), color(pair >> 4), color(pair),
                                  color(machine.ram[c64::kColorRam + index])});
        } else {
            draw_hires_cell(pixels, cell, color(pair >> 4), color(pair));
        }
    }
}

void draw_text(Frame& frame, const Machine& machine, const Setup& setup, bool cursor_on) {
    const Vic& vic = machine.vic;
    const Rect area = setup.cells();
    // 38 columns leave out one cell at each side, so drawing starts at column 1; 24 rows leave out
    // only the last.
    const int first_column = (kColumns - setup.columns) / 2;
    // -1 matches no row, which turns the cursor off.
    const int cursor_row = cursor_on ? machine.ram[kCursorRow] : -1;
    const int cursor_column = machine.ram[kCursorColumn];

    for (int row = 0; row < setup.rows; ++row) {
        for (int column = 0; column < setup.columns; ++column) {
            u32* pixels = &frame.at(area.x + column * 8, area.y + row * 8);
            const int index = row * kColumns + first_column + column;
            const u8 code = peek(machine, setup.bank_base + setup.screen_base + index);
            const u8 ink = machine.ram[c64::kColorRam + index];
            // Extended colour spends the code's top two bits on a choice of background.
            const u32 paper = color(vic.background[setup.extended_color ? code >> 6 : 0]);
            const Cell cell =
                glyph(machine, setup.extended_color ? code & 0x3F : code, setup.charset_base);

            // The choice is made cell by cell: colours 8 to 15 mean multicolour with ink 0 to 7,
            // and colours 0 to 7 stay at full resolution.
            if (setup.multicolor && base::bit(ink, 3)) {
                draw_multicolor_cell(pixels, cell,
                                     {paper, color(vic.regs[Vic::background_1]),
                                      color(vic.regs[Vic::background_2]), color(ink & 7)});
            } else {
                const bool cursor = row == cursor_row && column == cursor_column;
                draw_hires_cell(pixels, cursor ? inverted(cell) : cell, color(ink), paper);
            }
        }
    }
}

/// Paints what 38 columns or 24 rows leave free of the window.
void fill_margins(Frame& frame, Rect cells, u32 paper) {
    const int side = cells.x - kWindow.x, edge = cells.y - kWindow.y;
    frame.fill({kWindow.x, kWindow.y, side, kWindow.h}, paper);
    frame.fill({cells.right(), kWindow.y, side, kWindow.h}, paper);
    frame.fill({kWindow.x, kWindow.y, kWindow.w, edge}, paper);
    frame.fill({kWindow.x, cells.bottom(), kWindow.w, edge}, paper);
}

void draw_sprite(Frame& frame, const Machine& machine, int n, int data) {
    const auto& regs = machine.vic.regs;
    const auto has = [&](Vic::Register reg) { return base::bit(regs[reg], n); };
    // The window's corner is at (24, 50) in sprite coordinates.
    const int left = kWindow.x - 24 + regs[Vic::sprite_x + 2 * n] + 256 * has(Vic::sprite_x_high);
    // A sprite at (304, 200) starts at 32 - 24 + 304 = 312 across and 36 - 50 + 200 = 186 down.
    const int top = kWindow.y - 50 + regs[Vic::sprite_y + 2 * n];
    const int scale_x = 1 + has(Vic::sprite_wide), scale_y = 1 + has(Vic::sprite_tall);

    const int depth = 1 + has(Vic::sprite_multicolor);
    const u32 own = color(regs[Vic::sprite_color + n]);
    // Entry 0 is never drawn. With one bit per pixel the value 1 must give the sprite's own
    // colour; with two, that is value 2.
    const Colors colors = {0, depth == 1 ? own : color(regs[Vic::sprite_shared_0]), own,
                           color(regs[Vic::sprite_shared_1])};

    for (int y = 0; y < kSpriteHeight; ++y) {
        for (int x = 0; x < kSpriteWidth; x += depth) {
            const u8 byte = peek(machine, data + (y * kSpriteWidth + x) / 8);
            // Two bits at x = 2 start at bit 8 - 2 - 2 = 4; one bit at x = 0 is bit 7.
            const int value = base::bits(byte, 8 - depth - x % 8, depth);
            if (value == 0) continue;
            frame.fill({left + x * scale_x, top + y * scale_y, depth * scale_x, scale_y},
                       colors[value]);
        }
    }
}

Cell upright_glyph(const Machine& machine, u8 code, int charset_base) {
    if (charset_base != kUpperCaseSet && charset_base != kLowerCaseSet) {
        const int address = machine.vic_bank * kBankSize + charset_base + code * 8;
        Cell cell;
        for (int y = 0; y < 8; ++y) cell[y] = peek(machine, address + y);
        return cell;
    }
    // `code` is below 128 here, as glyph has taken off the reverse bit, so the index stays inside
    // the 4K ROM.
    if (machine.has_chargen) {
        return cell_at(&machine.chargen_rom[charset_base - kUpperCaseSet + code * 8]);
    }
    const Cell own = own_glyph(code);
    // The font has no small letters; sunken capitals stand in for them.
    const bool small_letter = charset_base == kLowerCaseSet && code >= 1 && code <= 26;
    // Moving the glyph down two rows drops its bottom two.
    return small_letter ? Cell{0, 0, own[0], own[1], own[2], own[3], own[4], own[5]} : own;
}

}  // namespace

Cell glyph(const Machine& machine, u8 code, int charset_base) {
    const Cell cell = upright_glyph(machine, code & ~c64::kReverse, charset_base);
    return code & c64::kReverse ? inverted(cell) : cell;
}

void draw_sprites(Frame& frame, const Machine& machine, int bank_base, int screen_base) {
    // Sprite 0 comes last, to be on top.
    for (int n = 7; n >= 0; --n) {
        if (!base::bit(machine.vic.regs[Vic::sprite_enable], n)) continue;
        const u8 pointer = peek(machine, bank_base + screen_base + kSpritePointers + n);
        // Pointers count in blocks of 64 bytes: 128 means $2000 in the bank.
        draw_sprite(frame, machine, n, bank_base + pointer * 64);
    }
}

Frame render(const Machine& machine, bool blink) {
    Frame frame(kWidth, kHeight, color(machine.vic.border));
    if (!machine.powered) {
        frame.fill(kWindow, kPowerOff);
        return frame;
    }
    const Setup setup(machine);
    // With the display off the whole frame keeps the border colour, and sprites are left out too.
    if (!setup.display_on) return frame;

    if (setup.bitmap) {
        draw_bitmap(frame, machine, setup);
    } else {
        // A KERNAL blinks its cursor itself, by reversing the cell in screen memory.
        draw_text(frame, machine, setup, blink && machine.has_basic && !machine.has_kernal);
    }
    draw_sprites(frame, machine, setup.bank_base, setup.screen_base);
    // This comes last so that the margins also cover any part of a sprite that reaches into them.
    fill_margins(frame, setup.cells(), color(machine.vic.background[0]));
    return frame;
}

}  // namespace c64disp
