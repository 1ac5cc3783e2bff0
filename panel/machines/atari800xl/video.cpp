// The picture: one walk through ANTIC's display list. Every mode line is eight scan lines high,
// and the modes that are not plain text show their bytes as bits, the same on all eight.
#include "panel/machines/atari800xl/machine.h"

namespace atari800xl {
namespace {

constexpr int kWidth = 384, kHeight = 240;
// The walk starts at the frame's top: the 24 blank lines that a display list opens with make the
// top border, and a full playfield of 192 lines then ends at the bottom border.
constexpr int kLeft = 32, kBottom = 216;
constexpr int kModeLineHeight = 8;
/// Ends a list that jumps in a circle.
constexpr int kMostInstructions = 200;

// An instruction's low nibble is its mode.
constexpr int kBlank = 0, kJump = 1;
/// A mode line loads the screen address; a jump waits for the vertical blank.
constexpr u8 kLoadOrWait = 0x40;

constexpr int bytes_per_line(int mode) { return mode <= 5 ? 40 : 20; }
constexpr bool is_text(int mode) { return mode == 2 || mode == 3; }
constexpr bool is_wide_text(int mode) { return mode == 6 || mode == 7; }

/// Four bits, each of them twice.
constexpr u8 doubled(int bits) {
    return (bits & 8) * 0x18 | (bits & 4) * 0x0C | (bits & 2) * 0x06 | (bits & 1) * 0x03;
}

void draw_mode_line(ScreenFrame& frame, const Machine& machine, int mode, u16 screen, int top) {
    const Gtia& gtia = machine.gtia;
    const u32 paper = gtia.colour(Gtia::paper), ink = gtia.colour(Gtia::ink);
    const int height = std::min(kModeLineHeight, kBottom - top);
    const auto glyph_row = [&](int code, int row) {
        return machine.fetch((machine.antic.antic_regs[Antic::chbase] << 8) + code * 8 + row);
    };

    for (int index = 0; index < bytes_per_line(mode); ++index) {
        const u8 byte = machine.fetch(screen + index);
        if (is_wide_text(mode)) {
            // The top two bits choose the colour, which leaves 64 characters.
            const u32 own_ink = gtia.colour(Gtia::wide_ink + (byte >> 6));
            for (int row = 0; row < height; ++row) {
                u32* pixels = &frame.at(kLeft + 16 * index, top + row);
                const u8 bits = glyph_row(byte & 0x3F, row);
                base::shift_out(pixels, doubled(bits >> 4), own_ink, paper);
                base::shift_out(pixels + 8, doubled(bits), own_ink, paper);
            }
        } else if (is_text(mode)) {
            // 128 characters; the top bit can blank the cell, invert it, or both, which fills it.
            const u8 chactl = (byte & 0x80) ? machine.antic.antic_regs[Antic::chactl] : 0;
            const u8 mask = (chactl & Antic::kBlankHigh) ? 0x00 : 0xFF;
            const u8 flip = (chactl & Antic::kInverseHigh) ? 0xFF : 0x00;
            for (int row = 0; row < height; ++row) {
                const u8 bits = (glyph_row(byte & 0x7F, row) & mask) ^ flip;
                base::shift_out(&frame.at(kLeft + 8 * index, top + row), bits, ink, paper);
            }
        } else {
            for (int row = 0; row < height; ++row) {
                base::shift_out(&frame.at(kLeft + 8 * index, top + row), byte, ink, paper);
            }
        }
    }
}

}  // namespace

ScreenFrame Machine::frame() const {
    ScreenFrame picture(kWidth, kHeight, gtia.colour(Gtia::border));
    if (!(antic.antic_regs[Antic::dmactl] & Antic::kDisplayListDma)) return picture;

    u16 next = base::make_word(antic.antic_regs[Antic::dlisth], antic.antic_regs[Antic::dlistl]);
    const auto take_address = [&] {
        const u8 low = fetch(next++);
        return base::make_word(fetch(next++), low);
    };
    u16 screen = 0;
    for (int count = 0, y = 0; count < kMostInstructions && y < kBottom; ++count) {
        const u8 instruction = fetch(next++);
        const int mode = instruction & 0x0F;
        if (mode == kBlank) {
            y += base::bits(instruction, 4, 3) + 1;
        } else if (mode == kJump) {
            if (instruction & kLoadOrWait) break;
            next = take_address();
        } else {
            if (instruction & kLoadOrWait) screen = take_address();
            draw_mode_line(picture, *this, mode, screen, y);
            screen += bytes_per_line(mode);
            y += kModeLineHeight;
        }
    }
    return picture;
}

}  // namespace atari800xl
