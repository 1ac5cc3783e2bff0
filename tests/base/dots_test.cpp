#include "base/dots.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr u32 kInk = 0xFFBE5A, kPaper = 0x0E0C0A;

/// The plain way: one rectangle, at least a pixel each way, for every run of lit dots.
ScreenFrame paint_run_by_run(const base::DotFrame& picture, int width, int height) {
    ScreenFrame frame(width, height, kPaper);
    for (int y = 0; y < picture.height; ++y) {
        for (int start = 0, end; start < picture.width; start = end + 1) {
            for (end = start; end < picture.width && picture.row(y)[end];) ++end;
            if (end == start) continue;
            const int left = start * width / picture.width, right = end * width / picture.width;
            frame.fill({left, y * height / picture.height, std::max(right - left, 1), 1}, kInk);
        }
    }
    return frame;
}

TEST(Dots, EveryRunKeepsAPixelAtAnySize) {
    std::mt19937 random(1);
    base::DotFrame picture(61, 12);
    for (u8& dot : picture.pixels) dot = random() % 3 == 0;
    for (int width = 1; width <= 61; ++width) {
        for (const int height : {1, 5, 12}) {
            ASSERT_EQ(base::paint_dots(picture, width, height, kInk, kPaper),
                      paint_run_by_run(picture, width, height))
                << width << "x" << height;
        }
    }
    EXPECT_EQ(base::paint_dots(picture, 100, 30, kInk, kPaper), paint_run_by_run(picture, 61, 12));
    EXPECT_TRUE(base::paint_dots(picture, 0, 30, kInk, kPaper).empty());
}

}  // namespace
