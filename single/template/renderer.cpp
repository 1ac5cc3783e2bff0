/*
 * Paints one picture of a machine in layers: plain background, optional test pattern, characters,
 * then the cursor. The pattern stays bright when the machine's own test pattern is on, and is
 * dimmed when it merely backs a graphics mode. Characters and cursor both take their positions
 * from one CellShape, so they stay aligned.
 */
#include "single/template/renderer.h"

#include "single/font/rigfont.h"

namespace gen2::video {
namespace {

constexpr u32 kBars[] = {0x000000, 0xFFFFFF, 0xFF4040, 0x40FFFF,
                         0xFF40FF, 0x40FF40, 0x4040FF, 0xFFFF40};
constexpr u32 kDiagonal = 0xFFFFFF, kGrid = 0x14143C;
constexpr int kGridPitch = 32;

/// Eight bars above a colour ramp, with a grid and a diagonal over both.
void draw_pattern(Frame& frame) {
    const int w = frame.width, h = frame.height;
    // One line of each is built and then reused for every row that needs it. The width must not
    // exceed kMaxFrameWidth.
    std::array<u32, kMaxFrameWidth> bars, ramp;
    for (int x = 0; x < w; ++x) {
        // With w 640, x 79 gives bar 0, x 80 bar 1 and x 639 bar 7, so the index stays inside the
        // table.
        bars[x] = kBars[x * 8 / w];
        ramp[x] = Srgb{x * 255 / w, 0, 128}.packed();
    }
    for (int y = 0; y < h; ++y) {
        u32* row = frame.row(y);
        if (y % kGridPitch == 0) {
            std::fill_n(row, w, kGrid);
        } else if (y <= h * 3 / 4) {
            std::copy_n(bars.begin(), w, row);
        } else {
            const u32 green = Srgb{0, y * 255 / h, 0}.packed();
            for (int x = 0; x < w; ++x) row[x] = ramp[x] | green;
        }
        for (int x = 0; x < w; x += kGridPitch) row[x] = kGrid;
    }
    for (int x = 0; x < w; ++x) frame.fill({x, x * h / w - 1, 1, 3}, kDiagonal);
}

/// To a quarter of each channel, with some blue added.
void dim(Frame& frame) {
    // The mask drops bits shifted in from the neighbouring channel. Blue reaches 63 + 40 = 103 at
    // most, so the addition can't carry into green: 0xFFFFFF becomes 0x3F3F67.
    for (u32& pixel : frame.pixels) pixel = (pixel >> 2 & 0x3F3F3F) + 40;
}

/// The size of a character cell and of the dots in it.
struct CellShape {
    explicit CellShape(const Mode& mode)
        : width(std::max(mode.frame_w / mode.text_cols, 6)),
          height(std::max(mode.frame_h / mode.text_rows, 8)),
          dot_width(width >= 12 ? (width - 2) / base::kGlyphWidth : 1),
          dot_height(height >= 16 ? (height - 2) / base::kGlyphHeight : 1) {}

    // Declared before the dot sizes because members are initialised in this order, and the dot
    // sizes are computed from these.
    int width, height;
    int dot_width, dot_height;
};

void draw_character(Frame& frame, int x, int y, char ch, CellShape cell, u32 ink) {
    base::for_each_dot(rigfont::glyph(ch), [&](int column, int row) {
        frame.fill({x + column * cell.dot_width, y + row * cell.dot_height, cell.dot_width,
                    cell.dot_height},
                   ink);
    });
}

}  // namespace

Frame render(const Computer& machine, bool blink) {
    const Mode& mode = machine.current_mode();
    Frame frame(mode.frame_w, mode.frame_h, machine.profile.background.packed());
    if (machine.test_pattern || mode.graphics) draw_pattern(frame);
    if (mode.graphics && !machine.test_pattern) dim(frame);

    const CellShape cell(mode);
    const u32 ink = machine.profile.text.packed();
    for (int row = 0; row < mode.text_rows; ++row) {
        for (int col = 0; col < mode.text_cols; ++col) {
            const char ch = machine.cells[row][col];
            if (ch == ' ') continue;
            draw_character(frame, 1 + col * cell.width, 1 + row * cell.height, ch, cell, ink);
        }
    }
    if (blink && machine.powered) {
        frame.fill(
            {machine.col * cell.width + 1, (machine.line + 1) * cell.height - 3, cell.width - 2, 2},
            ink);
    }
    return frame;
}

}  // namespace gen2::video
