#include "base/dots.h"

namespace base {
namespace {

/// The first of `dots` dots that falls on pixel `pixel` of `pixels`.
int first_dot(int pixel, int pixels, int dots) { return (pixel * dots + pixels - 1) / pixels; }

/// Narrows rows of dots. A pixel is lit when its last dot is, or when a run starts anywhere on it.
class Narrower {
public:
    Narrower(int dots, int pixels) : first_(pixels + 1), starts_(dots), held_(dots) {
        for (int x = 0; x <= pixels; ++x) first_[x] = first_dot(x, pixels, dots);
    }

    /// Lights pixels of `lit`, and darkens none.
    void add(const u8* row, u8* lit) {
        const int dots = static_cast<int>(starts_.size());
        const int pixels = static_cast<int>(first_.size()) - 1;
        u8 *const starts = starts_.data(), *const held = held_.data();
        const int* const first = first_.data();

        starts[0] = row[0];
        for (int i = 1; i < dots; ++i) starts[i] = row[i] & ~row[i - 1];

        // Every pixel takes dots / pixels dots or one more. With each start held for that long,
        // only the first dot is left to be looked at on its own.
        std::copy_n(row, dots, held);
        for (int age = 1; age < dots / pixels; ++age) {
            for (int i = age; i < dots; ++i) held[i] |= starts[i - age];
        }
        for (int x = 0; x < pixels; ++x) lit[x] |= starts[first[x]] | held[first[x + 1] - 1];
    }

private:
    std::vector<int> first_;
    Bytes starts_, held_;
};

}  // namespace

ScreenFrame paint_dots(const DotFrame& picture, int width, int height, u32 ink, u32 paper) {
    width = std::min(width, picture.width);
    height = std::min(height, picture.height);
    if (width < 1 || height < 1) return {};

    ScreenFrame frame(width, height);
    const auto paint = [=](u8 on) { return on ? ink : paper; };
    // A monitor that is large enough shows each dot as a pixel, or leaves it to the scaler.
    if (width == picture.width && height == picture.height) {
        std::ranges::transform(picture.pixels, frame.pixels.begin(), paint);
        return frame;
    }
    Narrower narrower(picture.width, width);
    Bytes lit(width);
    for (int y = 0, row = 0; y < height; ++y) {
        std::ranges::fill(lit, 0);
        for (; row < first_dot(y + 1, height, picture.height); ++row) {
            narrower.add(picture.row(row), lit.data());
        }
        std::ranges::transform(lit, frame.row(y), paint);
    }
    return frame;
}

}  // namespace base
