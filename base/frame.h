// The picture that a machine's video circuit produces.
#pragma once

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/geometry.h"
#include "base/types.h"

/// Rows from the top, each pixel 0x00RRGGBB.
struct ScreenFrame {
    int width = 0;
    int height = 0;
    std::vector<u32> pixels;

    ScreenFrame() = default;
    ScreenFrame(int w, int h, u32 background = 0)
        : width(w), height(h), pixels(w * h, background) {}

    bool empty() const { return width <= 0 || height <= 0; }
    u32* row(int y) { return pixels.data() + y * width; }
    const u32* row(int y) const { return pixels.data() + y * width; }
    u32& at(int x, int y) { return pixels[y * width + x]; }
    u32 at(int x, int y) const { return pixels[y * width + x]; }

    /// Fills as much of `area` as lies inside the frame.
    void fill(Rect area, u32 color) {
        const int left = std::max(area.x, 0), right = std::min(area.right(), width);
        if (left >= right) return;
        for (int y = std::max(area.y, 0); y < std::min(area.bottom(), height); ++y) {
            std::fill(row(y) + left, row(y) + right, color);
        }
    }

    friend bool operator==(const ScreenFrame&, const ScreenFrame&) = default;
};

namespace base {

/// Rows of a frame, from `first` up to `end`.
struct RowSpan {
    int first = 0, end = 0;

    bool empty() const { return first >= end; }
    friend bool operator==(RowSpan, RowSpan) = default;
};

inline constexpr RowSpan kEveryRow{0, INT_MAX};

/// The rows in which `after` differs from `before`: none when they are equal, and every row when
/// their sizes differ.
inline RowSpan changed_rows(const ScreenFrame& before, const ScreenFrame& after) {
    if (before.width != after.width || before.height != after.height) return kEveryRow;
    if (after.empty()) return {};
    const auto same = [&](int y) {
        return std::memcmp(before.row(y), after.row(y), sizeof(u32) * after.width) == 0;
    };
    RowSpan rows{0, after.height};
    while (!rows.empty() && same(rows.first)) ++rows.first;
    while (!rows.empty() && same(rows.end - 1)) --rows.end;
    return rows;
}

/// A video shift register: the eight bits of `pattern`, high bit first, as ink and paper.
inline void shift_out(u32* pixels, u8 pattern, u32 ink, u32 paper) {
    // Spelt as masks so that it compiles to a few vector instructions.
    static constexpr u32 kDots[] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    for (int i = 0; i < 8; ++i)
        pixels[i] = paper ^ ((ink ^ paper) & -u32{(pattern & kDots[i]) != 0});
}

}  // namespace base
