/*
 * Draws the card's memory as a picture and answers its status port. picture() chooses one of three
 * renderers from the mode register, and each builds a whole new frame straight from cga_ram, so a
 * write to memory or a register shows in the next picture with no further step. status() shares
 * none of this state: it works out the beam's place from the processor's cycle count alone.
 */
#include "panel/machines/ibmpc/cga.h"

#include "base/bits.h"
#include "base/glyphs.h"
#include "panel/machines/device/text_screen.h"

namespace ibmpc {
namespace {

// The mode register.
constexpr u8 kEightyColumns = 0x01;
constexpr u8 kGraphics = 0x02;
constexpr u8 kHighResolution = 0x10;

// The status register.
constexpr u8 kBlanking = 0x01;
constexpr u8 kVerticalRetrace = 0x08;

constexpr int kLineCycles = 303;
constexpr int kVisibleLineCycles = 250;
constexpr int kVisibleFrameCycles = 70000;

constexpr int kHeight = 200;
constexpr int kRows = 25;
constexpr int kCellSize = 8;
constexpr int kLineBytes = 80;

constexpr u32 kColors[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr u32 kBlack = kColors[0], kCyan = kColors[11], kMagenta = kColors[13],
              kWhite = kColors[15];

}  // namespace

void Cga::reset() {
    cga_ram = {};
    crtc_regs = {};
    cga_mode = kStartMode;
}

void Cga::print(std::string_view text, u8 attribute) {
    for (std::size_t n = 0; n < text.size(); ++n) {
        // Cells run on from row to row, so in 80 columns character 80 starts the second row, at
        // byte 160. The text must fit the 8192 cells of memory.
        cga_ram[2 * n] = text[n];
        cga_ram[2 * n + 1] = attribute;
    }
}

u8 Cga::status(u64 cycles) {
    if (cycles % kFrameCycles > kVisibleFrameCycles) return kVerticalRetrace | kBlanking;
    // Cycles 251 to 302 of each 303 are blank. Lines are counted from cycle 0, not from the start
    // of a frame, and 79545 is no multiple of 303.
    return cycles % kLineCycles > kVisibleLineCycles ? kBlanking : 0;
}

ScreenFrame Cga::picture() const {
    if (!(cga_mode & kGraphics)) return text_picture();
    return cga_mode & kHighResolution ? two_color_picture() : four_color_picture();
}

std::string Cga::text() const {
    if (cga_mode & kGraphics) return {};
    return device::text_rows(columns(), kRows, [this](int cell) { return cga_ram[2 * cell]; });
}

int Cga::columns() const { return cga_mode & kEightyColumns ? 80 : 40; }

/// The odd lines have the upper half of the memory to themselves.
const u8* Cga::scan_line(int y) const { return &cga_ram[y % 2 * 0x2000 + y / 2 * kLineBytes]; }

ScreenFrame Cga::text_picture() const {
    ScreenFrame frame(columns() * kCellSize, kHeight);
    const u8* cell = cga_ram.data();
    for (int top = 0; top < kHeight; top += kCellSize) {
        for (int x = 0; x < frame.width; x += kCellSize, cell += 2) {
            // Attribute 0x1F gives ink 15, white, on paper 1, blue. The mask of 7 drops the top
            // bit, so paper has only the first eight colours.
            const u32 ink = kColors[cell[1] & 15], paper = kColors[cell[1] >> 4 & 7];
            const base::Glyph& glyph = base::font5x7_glyph(static_cast<char>(cell[0]));
            for (int y = top; const u8 dots : base::glyph_cell(glyph)) {
                base::shift_out(&frame.at(x, y++), dots, ink, paper);
            }
        }
    }
    return frame;
}

ScreenFrame Cga::four_color_picture() const {
    const u32 palette[] = {kColors[cga_color & 15], kCyan, kMagenta, kWhite};
    ScreenFrame frame(4 * kLineBytes, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        u32* pixel = frame.row(y);
        for (const u8 byte : ByteView(scan_line(y), kLineBytes)) {
            // The leftmost pixel is in the top two bits: 0x1B gives palette entries 0, 1, 2, 3.
            for (const int first : {6, 4, 2, 0}) *pixel++ = palette[base::bits(byte, first, 2)];
        }
    }
    return frame;
}

ScreenFrame Cga::two_color_picture() const {
    ScreenFrame frame(8 * kLineBytes, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const u8* bytes = scan_line(y);
        for (int n = 0; n < kLineBytes; ++n) {
            base::shift_out(&frame.at(8 * n, y), bytes[n], kWhite, kBlack);
        }
    }
    return frame;
}

}  // namespace ibmpc
