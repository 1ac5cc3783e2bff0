/*
 * Emulates the video processor's ports and turns its 16K of video RAM into a picture. Writes to
 * the control port come in pairs that set a register or the address, and the data port then walks
 * through memory from there. Nothing is drawn as the bytes arrive: picture() reads registers and
 * memory afresh, so a change shows only in the next picture taken. It picks text or tiles by the
 * mode bits, and lays sprites over tiles but not over text.
 */
#include "panel/machines/msx/vdp.h"

#include <utility>

#include "base/bits.h"
#include "panel/machines/device/text_screen.h"

namespace msx {
namespace {

constexpr u32 kPalette[16] = {
    0x000000, 0x000000, 0x3EB849, 0x74D07D, 0x5955E0, 0x8076F1, 0xB95E51, 0x65DBEF,
    0xDB6559, 0xFF897D, 0xCCC35E, 0xDED087, 0x3AA241, 0xB766B5, 0xCCCCCC, 0xFFFFFF,
};

// R0.
constexpr u8 kM3 = 0x02;
// R1.
constexpr u8 kLargeSprites = 0x02;
constexpr u8 kM2 = 0x08;
constexpr u8 kM1 = 0x10;
constexpr u8 kDisplayEnable = 0x40;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr int kRows = 24;
constexpr int kTileColumns = 32;
constexpr int kTextColumns = 40;

constexpr int kSprites = 32;
constexpr u8 kEndOfSprites = 0xD0;
constexpr u8 kEarlyClock = 0x80;

}  // namespace

// Hands out the byte at the old address and steps on, from 0x3FFF round to 0. The wrap here and
// the six-bit mask in write_control keep vdp_addr inside vram, which is indexed without another
// check.
u8& Vdp::next_data() { return vram[std::exchange(vdp_addr, (vdp_addr + 1) % kVramSize)]; }

// Reading has two side effects: the frame flag is cleared once reported, and a half-finished
// control pair is dropped, so the next control write counts as a first byte.
u8 Vdp::read_status() {
    vdp_latched = false;
    return std::exchange(vdp_status, vdp_status & ~kFrameFlag);
}

// The second byte decides what the pair does. After 0x34, a second byte of 0x87 puts 0x34 in
// register 7, while 0x52 sets the address to 0x1234, as bit 6 is masked off.
void Vdp::write_control(u8 value) {
    vdp_latched = !vdp_latched;
    if (vdp_latched) {
        vdp_latch = value;
    } else if (value & 0x80) {
        vdp_regs[value & 7] = vdp_latch;
    } else {
        vdp_addr = base::make_word(value & 0x3F, vdp_latch);
    }
}

ScreenFrame Vdp::picture() const {
    ScreenFrame frame(kWidth, kHeight, kPalette[backdrop()]);
    if (!(vdp_regs[1] & kDisplayEnable)) return frame;

    // Either bit gives tiles even when M1 is set too, so text is drawn for M1 alone.
    const bool graphics_2 = (vdp_regs[1] & kM2) || (vdp_regs[0] & kM3);
    if ((vdp_regs[1] & kM1) && !graphics_2) {
        draw_text(frame);
    } else {
        draw_tiles(frame, graphics_2);
        draw_sprites(frame);
    }
    return frame;
}

std::string Vdp::text() const {
    if ((vdp_regs[1] & (kM1 | kM2)) != kM1) return {};
    return device::text_rows(kTextColumns, kRows, [this](int cell) { return name(cell); });
}

u8 Vdp::name(int cell) const { return at((vdp_regs[2] & 15) * 0x400 + cell); }

int Vdp::pattern_table() const { return (vdp_regs[4] & 7) * 0x800; }

/// Colour 0 is transparent.
u32 Vdp::color(int index) const { return kPalette[index ? index : backdrop()]; }

void Vdp::draw_text(ScreenFrame& frame) const {
    // Forty cells of six dots fill 240 of the 256, which leaves eight at each side. Cell 41 lands
    // at x 14, top 8.
    constexpr int kMargin = 8, kCellWidth = 6;
    const u32 ink = kPalette[vdp_regs[7] >> 4], paper = kPalette[backdrop()];
    for (int cell = 0; cell < kTextColumns * kRows; ++cell) {
        const int x = kMargin + cell % kTextColumns * kCellWidth, top = cell / kTextColumns * 8;
        const int pattern = pattern_table() + name(cell) * 8;
        for (int line = 0; line < 8; ++line) {
            // The two spare dots are paper, and the next cell paints over them.
            base::shift_out(&frame.at(x, top + line), at(pattern + line) & 0xFC, ink, paper);
        }
    }
}

/// Graphics I has a pair of colours for every eight patterns. Graphics II has one for every line of
/// every pattern, and each third of the screen has patterns of its own.
void Vdp::draw_tiles(ScreenFrame& frame, bool graphics_2) const {
    // In Graphics II a single bit of each register counts, so both tables start at 0 or 0x2000.
    const int pattern_base = graphics_2 ? (vdp_regs[4] & 0x04) * 0x800 : pattern_table();
    const int color_base = (graphics_2 ? vdp_regs[3] & 0x80 : vdp_regs[3]) * 0x40;
    for (int cell = 0; cell < kTileColumns * kRows; ++cell) {
        const int x = cell % kTileColumns * 8, top = cell / kTileColumns * 8;
        // Bits 8 and 9 of the cell number are the third of the screen times 256. Cell 300 lies in
        // the middle third, so name 5 there means tile 261.
        const int tile = name(cell) + (graphics_2 ? cell & 0x300 : 0);
        for (int line = 0; line < 8; ++line) {
            const int offset = tile * 8 + line;
            const u8 colors = at(color_base + (graphics_2 ? offset : tile / 8));
            base::shift_out(&frame.at(x, top + line), at(pattern_base + offset), color(colors >> 4),
                            color(colors & 15));
        }
    }
}

void Vdp::draw_sprites(ScreenFrame& frame) const {
    const int table = (vdp_regs[5] & 0x7F) * 0x80;
    for (int entry = table; entry < table + 4 * kSprites; entry += 4) {
        const u8 y = at(entry), x = at(entry + 1), pattern = at(entry + 2), tag = at(entry + 3);
        if (y == kEndOfSprites) break;
        if ((tag & 15) == 0) continue;
        draw_sprite(frame, tag & kEarlyClock ? x - 32 : x, y + 1, pattern, kPalette[tag & 15]);
    }
}

/// A large sprite is four patterns: its left half, then its right.
void Vdp::draw_sprite(ScreenFrame& frame, int left, int top, int pattern, u32 ink) const {
    const bool large = vdp_regs[1] & kLargeSprites;
    const int size = large ? 16 : 8;
    // Large sprites ignore the low two bits: pattern 7 becomes 4, whose left half is bytes 32 to
    // 47 of the table and right half 48 to 63.
    const int address = (vdp_regs[6] & 7) * 0x800 + (large ? pattern & ~3 : pattern) * 8;
    for (int y = top; y < std::min(top + size, kHeight); ++y) {
        // Bit 15 is the leftmost dot. A small sprite fetches the second byte too, but its loop
        // ends before using it.
        const u16 dots = base::make_word(at(address + y - top), at(address + y - top + 16));
        for (int x = std::max(left, 0); x < std::min(left + size, kWidth); ++x) {
            if (base::bit(dots, 15 - (x - left))) frame.at(x, y) = ink;
        }
    }
}

}  // namespace msx
