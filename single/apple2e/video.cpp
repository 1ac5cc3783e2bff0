/*
 * Turns the machine's switches and memory into one frame of pixels. The render function starts
 * from a dark screen, draws the graphics lines and then the text rows below them; in pure text or
 * pure graphics one of the two parts is empty. Bytes are fetched through column_byte, except in
 * single high resolution, which reads main memory directly. Dark dots are written as black, not
 * left out.
 */
#include "single/apple2e/video.h"

#include "base/bits.h"
#include "single/font/rigfont.h"

namespace a2disp {
namespace {

using namespace appleiie;

constexpr int kDotsPerByte = 7, kCellHeight = 8;

constexpr u32 kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr u32 kDarkTube = 0x0A120A, kMonochrome = 0xF0FFF0;
constexpr u32 kViolet = 0xC040FF, kGreen = 0x40DC40, kBlue = 0x4080FF, kOrange = 0xFF8020;

constexpr std::array<u32, 16> kPalette = {
    0x000000, 0xE31E60, 0x604EBD, 0xFF44FD, 0x00A360, 0x9C9C9C, 0x14CFFD, 0xD0C3FF,
    0x607203, 0xFF6A3C, 0x9C9C9C, 0xFFA0D0, 0x14F53C, 0xD0DD8D, 0x72FFD0, 0xFFFFFF,
};

/// Seven dots, bit 0 first, each `DotWidth` pixels wide.
template <int DotWidth>
void shift_out(u32* pixels, u32 dots, u32 ink) {
    // Spelt as masks so that it compiles to a few vector instructions.
    static constexpr auto kMasks = [] {
        std::array<u32, kDotsPerByte * DotWidth> masks;
        for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = 1 << i / DotWidth;
        return masks;
    }();
    // The negated flag is all ones or zero, so a pixel gets the ink or black. Bits above bit 6 are
    // ignored, which lets callers pass inverted bytes or a longer run of dots.
    for (std::size_t i = 0; i < kMasks.size(); ++i) pixels[i] = ink & -u32{(dots & kMasks[i]) != 0};
}

/// The character generator: the dots of the 64 characters, in the order in which they are shifted.
const auto& character_set() {
    static const auto characters = [] {
        std::array<std::array<u8, kCellHeight>, 64> cells{};
        for (int code = 0; code < 64; ++code) {
            // Codes 0 to 31 are '@' to '_', and 32 to 63 stand for themselves, so 1 is 'A'.
            const char ch = static_cast<char>(code < 0x20 ? code + '@' : code);
            // Starting at bit 1 leaves the first dot column blank as a gap between characters.
            base::for_each_dot(rigfont::glyph(ch), [&](int x, int y) { cells[code][y] |= 2 << x; });
        }
        return cells;
    }();
    return characters;
}

int text_page(const Machine& m) {
    // Double width ignores page2 here, in text and low resolution alike.
    return m.switches.page2 && !m.switches.col80 ? kTextPage2 : kTextPage1;
}

template <int DotWidth>
void draw_text(ScreenFrame& frame, const Machine& m, int first_row, bool flash, u32 ink) {
    constexpr int kCellWidth = kDotsPerByte * DotWidth;
    const auto& characters = character_set();
    // Codes below 0x40 are inverse in both phases, 0x40 to 0x7F only while flash holds, and the
    // rest are normal.
    const int inverse_below = flash ? 0x80 : 0x40;
    for (int row = first_row; row < kTextRows; ++row) {
        const int address = text_row(text_page(m), row);
        for (int column = 0; column < kWidth / kCellWidth; ++column) {
            const u8 code = column_byte(m, DotWidth == 1, address, column);
            const u8 invert = code < inverse_below ? 0xFF : 0;
            u32* pixels = &frame.at(column * kCellWidth, row * kCellHeight);
            for (int y = 0; y < kCellHeight; ++y) {
                // Six bits choose the glyph, so a lower-case 'a' stored as 0xE1 shows as '!'.
                shift_out<DotWidth>(pixels + y * kWidth, characters[code & 0x3F][y] ^ invert, ink);
            }
        }
    }
}

/// Each byte of the text page is two blocks, the low nibble above the high.
void draw_lores(ScreenFrame& frame, const Machine& m, int lines) {
    constexpr int kBlockHeight = 4;
    const bool col80 = m.switches.col80;
    const int width = col80 ? kDotsPerByte : 2 * kDotsPerByte;
    for (int y = 0; y < lines; y += kBlockHeight) {
        const int address = text_row(text_page(m), y / kCellHeight);
        for (int column = 0; column < kWidth / width; ++column) {
            const u8 pair = column_byte(m, col80, address, column);
            std::fill_n(&frame.at(column * width, y), width,
                        kPalette[base::bits(pair, y % kCellHeight, 4)]);
        }
        for (int i = 1; i < kBlockHeight; ++i) std::copy_n(frame.row(y), kWidth, frame.row(y + i));
    }
}

/// A lone dot falls on one phase of the colour burst, by its place and its byte's bit 7. With a
/// neighbour it covers a whole cycle, and is white.
void draw_hires_line(u32* pixels, const u8* bytes) {
    constexpr auto shades = [](u32 lone) {  // by the dot and its two neighbours
        return std::array{kBlack, kBlack, lone, kWhite, kBlack, kBlack, kWhite, kWhite};
    };
    static constexpr std::array<u32, 8> kShades[2][2] = {{shades(kViolet), shades(kGreen)},
                                                         {shades(kBlue), shades(kOrange)}};
    for (int i = 0; i < kRowBytes; ++i) {
        const u32 before = i > 0 && base::bit(bytes[i - 1], 6);
        const u32 after = i + 1 < kRowBytes && base::bit(bytes[i + 1], 0);
        const u32 dots = before | (bytes[i] & 0x7F) << 1 | after << 8;
        for (int dot = 0; dot < kDotsPerByte; ++dot, pixels += 2) {
            // The three-bit window holds the left neighbour, the dot and the right neighbour from
            // bit 0 up. Byte 0x01 at the start of the row gives 2 for dot 0, violet, and 1 for dot
            // 1, black. As a byte has seven dots, i + dot is odd exactly where the dot's place in
            // the line is odd.
            pixels[0] = pixels[1] = kShades[bytes[i] >> 7][(i + dot) % 2][dots >> dot & 7];
        }
    }
}

void draw_double_hires_line(u32* pixels, const Machine& m, int address, bool colour) {
    // Four bytes are 28 dots, which is a whole number of four-dot colour cells.
    constexpr int kGroupBytes = 4, kGroupDots = kGroupBytes * kDotsPerByte;
    for (int column = 0; column < 2 * kRowBytes; column += kGroupBytes, pixels += kGroupDots) {
        u32 dots = 0;
        for (int i = 0; i < kGroupBytes; ++i) {
            // Bit 7 is dropped so that the bytes join without gaps; the second colour cell takes
            // bits 4 to 6 of the first byte and bit 0 of the next.
            dots |= (column_byte(m, true, address, column + i) & 0x7F) << i * kDotsPerByte;
        }
        if (colour) {
            for (int x = 0; x < kGroupDots; x += 4) {
                std::fill_n(pixels + x, 4, kPalette[base::bits(dots, x, 4)]);
            }
        } else {
            for (int x = 0; x < kGroupDots; x += kDotsPerByte) {
                shift_out<1>(pixels + x, dots >> x, kMonochrome);
            }
        }
    }
}

void draw_graphics(ScreenFrame& frame, const Machine& m, int lines, bool dhgr_colour) {
    const SoftSwitches& mode = m.switches;
    if (!mode.hires) return draw_lores(frame, m, lines);
    for (int y = 0; y < lines; ++y) {
        // Without col80, dhires has no effect and the line is drawn in single width. Only that
        // path heeds page2.
        if (mode.col80 && mode.dhires) {
            draw_double_hires_line(frame.row(y), m, hires_line(kHiresPage1, y), dhgr_colour);
        } else {
            const int page = mode.page2 ? kHiresPage2 : kHiresPage1;
            draw_hires_line(frame.row(y), &m.main_ram[hires_line(page, y)]);
        }
    }
}

}  // namespace

const std::array<u32, 16>& palette() { return kPalette; }

ScreenFrame render(const Machine& m, bool flash, bool dhgr_colour, Rgb text_rgb) {
    ScreenFrame frame(kWidth, kHeight, kDarkTube);
    if (!m.powered) return frame;

    const int graphics_lines = m.switches.text ? 0 : m.switches.mixed ? kMixedHeight : kHeight;
    draw_graphics(frame, m, graphics_lines, dhgr_colour);
    const auto draw_rows = m.switches.col80 ? draw_text<1> : draw_text<2>;
    // Mixed mode starts the text at row 160 / 8 = 20; full graphics start it at 24, past the last
    // row, so none is drawn.
    draw_rows(frame, m, graphics_lines / kCellHeight, flash, text_rgb.packed());
    return frame;
}

}  // namespace a2disp
