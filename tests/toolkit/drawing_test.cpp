/*
 * Checks screenshots, styles, colours and scaled drawing, mostly against a real X display. The
 * drawing tests put small frames on off-screen pixmaps and compare the pixels that XGetImage
 * returns with values worked out by hand or by plain arithmetic. PNG files are read back by the
 * test library's own decoder. Tests that need X share one connection, and each makes the pixmaps
 * it draws on.
 */
#include <gmock/gmock.h>

#include "tests/support/files.h"
#include "tests/support/pictures.h"
#include "toolkit/caches.h"
#include "toolkit/screenshot.h"
#include "toolkit/style.h"
#include "toolkit/surface.h"
#include "toolkit/theme.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

// A PNG scan line has a filter byte before its pixels, so 28 by 771 comes to (3 * 28 + 1) * 771 =
// 65535 bytes, the most that one stored deflate block can hold. 21 by 1024 comes to 64 * 1024, one
// byte more, and needs a second block.
TEST(Png, DecodesAtTheStoredBlockBoundaries) {
    // The scan lines come to 4, 65535, 65536 and twice 65535 bytes.
    constexpr std::pair<int, int> kSizes[] = {{1, 1}, {28, 771}, {21, 1024}, {28, 1542}};
    const test::TempDir dir;
    std::mt19937 random(1);
    for (const auto& [width, height] : kSizes) {
        const Bytes rgb = test::random_bytes(random, 3 * width * height);
        std::string err;
        // The folders a and b do not exist before the first write, so this also covers their
        // creation.
        ASSERT_TRUE(px_write_png_rgb(dir.path("a/b/c.png"), width, height, rgb, err)) << err;

        const ScreenFrame picture = test::read_png(dir.path("a/b/c.png"));
        Bytes decoded;
        for (const u32 pixel : picture.pixels) {
            decoded.insert(decoded.end(), {u8(pixel >> 16), u8(pixel >> 8), u8(pixel)});
        }
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(decoded, rgb) << width << "x" << height;
    }
}

TEST(Png, SaysWhyItFailed) {
    const test::TempDir dir;
    std::string err;
    // Two by two pixels need 12 bytes, and 11 are given.
    EXPECT_FALSE(px_write_png_rgb(dir.path("a.png"), 2, 2, Bytes(11), err));
    EXPECT_EQ(err, "screenshot has invalid dimensions");

    // A plain file stands where the folder would have to be, so the path cannot be created.
    const std::string under_a_file = dir.write("file", "") + "/a.png";
    EXPECT_FALSE(px_write_png_rgb(under_a_file, 1, 1, Bytes(3), err));
    EXPECT_THAT(err, StartsWith("cannot write screenshot " + under_a_file + ": "));
}

/// One display for all: the font cache would outlive a closed one.
Display* display() {
    static Display* const dpy = XOpenDisplay(nullptr);
    return dpy;
}

PxSurface black_surface(int width, int height) {
    return {display(), 0, XCreatePixmap(display(), 1, width, height, 32),
            PXXDefaultGC(display(), 0)};
}

std::vector<u32> pixels_of(const PxSurface& surface, Rect area) {
    XImage* image = XGetImage(surface.dpy, surface.win, area.x, area.y, area.w, area.h, 0, ZPixmap);
    const u32* words = reinterpret_cast<const u32*>(image->data);
    // Copied before XDestroyImage, which frees the image's data.
    std::vector<u32> pixels(words, words + area.w * area.h);
    XDestroyImage(image);
    return pixels;
}

TEST(Screenshot, RefusesABlackWindow) {
    const test::TempDir dir;
    const PxSurface surface = black_surface(3, 1);
    std::string err;
    // The 9 by 9 asked for exceeds the pixmap; the picture below still has only the pixmap's three
    // pixels.
    EXPECT_FALSE(px_screenshot_window(surface.dpy, surface.win, 9, 9, dir.path("a.png"), err));
    EXPECT_EQ(err, "screenshot is solid black after retries");

    surface.set_foreground(0x123456);
    // One lit pixel is enough for the picture to be accepted.
    surface.point(2, 0);
    ASSERT_TRUE(px_screenshot_window(surface.dpy, surface.win, 9, 9, dir.path("a.png"), err));
    EXPECT_THAT(test::read_png(dir.path("a.png")).pixels, ElementsAre(0, 0, 0x123456));
}

TEST(Styles, TakeTheActiveThemesColours) {
    SStyle_Manager styles(display(), None, 0, nullptr);
    EXPECT_EQ(styles.current_style().font, nullptr);

    ASSERT_EQ(styles.add_theme_style("plain", 6, 1, ""), 0);
    px_theme_active_ref() = &kPxThemes[0];
    ASSERT_EQ(styles.add_theme_style("default", 6, 1, "fixed"), 0);
    // Also puts the global back, so that later tests do not inherit this theme.
    px_theme_active_ref() = nullptr;
    ASSERT_EQ(styles.add_theme_style("default", 6, 1, "fixed"), 0);
    // The pointers are equal: an empty font name leads to the same loaded font as "fixed".
    EXPECT_EQ(styles.list[0].font, styles.list[2].font);

    styles.select("default");
    // An unknown name leaves the selection as it was.
    styles.select("missing");
    EXPECT_THAT(styles.current_style().pixels, ElementsAre(0x161B22, 0x30363D, 0xE6EDF3, 0xE6EDF3));
    // Two styles are called "default", added under different active themes. The name finds one of
    // them, so the other is chosen by number.
    styles.current = 3;
    EXPECT_THAT(styles.current_style().pixels, ElementsAre(0xE1E1E1, 0x787878, 0x3C3C3C, 0x141414));
}

TEST(ColorCache, StaysRightWhenItOverflows) {
    for (int i = 0; i < 10'000; ++i) {
        // Gives 5000 different colours, the largest 4999 * 3331 = 16651669, which still fits in 24
        // bits. The second half of the loop asks for them all again, after the others have passed
        // through the cache.
        const Srgb color = Srgb::from(i % 5000 * 3331);
        // Red is passed 256 too high and must come back as if it were in range.
        ASSERT_EQ(xf::alloc_color_cached(display(), 0, color.r + 256, color.g, color.b),
                  color.packed());
    }
}

// Four pixels shrunk to three take 4/3 of a pixel each. The first is all of 0x00 and a third of
// 0xFF, weighted 3 to 1: 255 / 4 = 63.75, rounded to 0x40. Enlarged to six, pixel i shows frame
// pixel i * 4 / 6, which gives 0 0 1 2 2 3; with last it shows the last one it touches, 0 1 1 2 3
// 3.
TEST(Surface, ShrinksByTheMeanAndEnlargesByPicking) {
    ScreenFrame frame(4, 1);
    frame.pixels = {0x000000, 0xFFFFFF, 0x306090, 0x102030};
    const struct {
        PxScaling scaling;
        std::vector<u32> row;
    } cases[] = {
        {{}, {0x808080, 0x204060}},  // a half rounds up
        {{.pick = PxScaling::last}, {0x808080, 0x204060}},
        {{}, {0x404040, 0x98B0C8, 0x183048}},  // three quarters and one, a half each, one and three
        {{}, {0x000000, 0x000000, 0xFFFFFF, 0x306090, 0x306090, 0x102030}},
        {{.pick = PxScaling::last}, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x306090, 0x102030, 0x102030}},
        {{.crop = {1, 0, 2, 1}}, {0xFFFFFF, 0xFFFFFF, 0x306090, 0x306090}},
        {{.crop = {1, 0, 2, 1}}, {0x98B0C8}},
    };
    for (const auto& [scaling, row] : cases) {
        const PxSurface surface = black_surface(8, 12);
        const int width = static_cast<int>(row.size());
        // The area starts one dot in and covers rows 1 to 10, so the checks read its last row and
        // the row below, which must stay black.
        surface.put_scaled({1, 1, width, 10}, frame, scaling);
        EXPECT_EQ(pixels_of(surface, {1, 10, width, 1}), row);
        EXPECT_THAT(pixels_of(surface, {0, 11, 8, 1}), testing::Each(0));
    }
}

// Each axis is scaled by its own rule. Four by two put on two by four averages pairs across, so a
// and b give 0x808080, and repeats each row downwards without blending it with the next.
TEST(Surface, TakesTheMeanAlongAShrunkAxisOnly) {
    constexpr u32 a = 0x000000, b = 0xFFFFFF, c = 0x306090, d = 0x102030;
    ScreenFrame wide(4, 2), tall(2, 4);
    wide.pixels = {a, b, c, d, d, d, a, a};
    tall.pixels = {a, d, b, d, c, a, d, a};  // the same, turned over its diagonal
    const PxSurface surface = black_surface(4, 4);
    surface.put_scaled({0, 0, 2, 4}, wide, {});
    EXPECT_THAT(pixels_of(surface, {0, 0, 2, 4}),
                ElementsAre(0x808080, 0x204060, 0x808080, 0x204060, d, a, d, a));
    surface.put_scaled({0, 0, 4, 2}, tall, {});
    EXPECT_THAT(pixels_of(surface, {0, 0, 4, 2}),
                ElementsAre(0x808080, 0x808080, d, d, 0x204060, 0x204060, a, a));
}

// A white dot among twelve, shrunk to size pixels, should leave 255 * size / 12 of light in all.
// For size 4 that is 85, whether one pixel shows the stroke or two share it.
TEST(Surface, AShrunkStrokeOneDotWideKeepsItsLight) {
    // Light is spread, never lost: a pixel that shows a third of the stroke shows a third of it.
    constexpr int kDots = 12;
    for (int size = 1; size < kDots; ++size) {
        for (int dot = 0; dot < kDots; ++dot) {
            ScreenFrame across(kDots, 1), down(1, kDots);
            across.at(dot, 0) = down.at(0, dot) = 0xFFFFFF;
            const PxSurface surface = black_surface(kDots, kDots);
            const auto light = [&](Rect area, const ScreenFrame& frame) {
                surface.put_scaled(area, frame);
                int sum = 0;
                // The picture is grey, so the lowest channel stands for the brightness.
                for (const u32 pixel : pixels_of(surface, area)) sum += pixel & 0xFF;
                return sum;
            };
            // Shares of a frame pixel are 256ths, and each pixel rounds.
            const int expected = (255 * size + kDots / 2) / kDots;
            EXPECT_NEAR(light({0, 0, size, 1}, across), expected, 2) << size << " " << dot;
            EXPECT_NEAR(light({0, 0, 1, size}, down), expected, 2) << size << " " << dot;
        }
    }
}

TEST(Surface, ScanlinesTruncateEveryChannelExactly) {
    ScreenFrame greys(256, 1);
    std::vector<u32> dimmed;
    for (int v = 0; v < 256; ++v) {
        greys.at(v, 0) = Srgb{v, v, v}.packed();
        // A grey of 200 becomes 176, 133 and 150. The quotients drop their fractions, and trying
        // all 256 values catches a shortcut that is off by one for just a few.
        dimmed.push_back(Srgb{v * 88 / 100, v * 2 / 3, v * 3 / 4}.packed());
    }
    const PxSurface surface = black_surface(256, 12);
    surface.put_scaled({0, 0, 256, 12}, greys, {.scanlines = {3, {88, 100}, {2, 3}, {3, 4}}});
    for (int y = 0; y < 12; ++y) {
        // The last row of each period of three is dimmed; the others show the greys unchanged.
        EXPECT_EQ(pixels_of(surface, {0, y, 256, 1}), y % 3 == 2 ? dimmed : greys.pixels) << y;
    }
}

// The changed rows alone, over the old picture, must give the new one exactly: a screen that is
// repainted a band at a time would otherwise smear.
TEST(Surface, PutsTheChangedRowsAsAWholePutWould) {
    constexpr PxScanlines kLines{.period = 3, .red = {88, 100}, .green = {}, .blue = {2, 3}};
    constexpr struct {
        const char* what;
        int width, height;  ///< of the area
        base::RowSpan rows;
        PxScaling scaling = {};
    } kCases[] = {
        {"enlarged", 50, 29, {3, 5}},
        {"enlarged, the last dot showing", 50, 29, {3, 5}, {.pick = PxScaling::last}},
        {"as large", 16, 11, {10, 11}},
        {"with scanlines", 33, 40, {4, 7}, {.scanlines = kLines}},
        {"cropped", 40, 31, {4, 6}, {.crop = {2, 3, 9, 6}}},
        {"shrunk", 10, 7, {5, 6}},
    };
    std::mt19937 random(1);
    const auto noise = [&] {
        ScreenFrame frame(16, 11);
        for (u32& pixel : frame.pixels) pixel = random() & 0xFFFFFF;
        return frame;
    };
    for (const auto& [what, width, height, rows, scaling] : kCases) {
        const ScreenFrame before = noise();
        ScreenFrame after = before;
        const ScreenFrame other = noise();
        // Only the rows in the span differ between the two frames.
        for (int y = rows.first; y < rows.end; ++y) {
            std::copy_n(other.row(y), other.width, after.row(y));
        }
        // Confirms that the span given in the table is the one a caller would compute.
        ASSERT_EQ(base::changed_rows(before, after), rows) << what;

        const Rect area{2, 3, width, height};
        const PxSurface whole = black_surface(60, 50), changed = black_surface(60, 50);
        whole.put_scaled(area, after, scaling);
        changed.put_scaled(area, before, scaling);
        changed.put_scaled_rows(area, after, rows, scaling);
        // Compares the whole pixmaps, not just the area, so that a dot drawn outside it shows up
        // too.
        EXPECT_EQ(pixels_of(changed, {0, 0, 60, 50}), pixels_of(whole, {0, 0, 60, 50})) << what;

        // Only the band of rows that show the change, from where a scanline period starts.
        const PxSurface blank = black_surface(60, 50);
        blank.put_scaled_rows(area, after, rows, scaling);
        int drawn = 0;
        for (int y = 0; y < 50; ++y) {
            const auto row = pixels_of(blank, {0, y, 60, 1});
            // A row counts as drawn if any of its 60 pixels is not black.
            drawn += std::ranges::count(row, 0u) < 60;
        }
        const int shown = scaling.crop.empty() ? 11 : scaling.crop.h;
        // The most area rows that one frame row can fill, rounded up: 29 rows for 11 give 3.
        const int per_row = (height + shown - 1) / shown;
        // For the first case the limit is 2 * 3 + 2 = 8 of 29 rows, the extra two leaving room for
        // the start of a scanline period. A shrunk picture is held only to its full height.
        EXPECT_LE(drawn, height < shown ? height : (rows.end - rows.first) * per_row + 2) << what;
    }
}

TEST(Surface, FindsTheRowsInWhichTwoFramesDiffer) {
    ScreenFrame before(3, 5, 7), after = before;
    EXPECT_TRUE(base::changed_rows(before, after).empty());
    after.at(2, 1) = after.at(0, 3) = 8;
    // The span runs from the first changed row to one past the last, so row 2 is in it although it
    // is the same in both.
    EXPECT_EQ(base::changed_rows(before, after), (base::RowSpan{1, 4}));
    // Frames of different size cannot be compared row by row, so the answer is every row.
    EXPECT_EQ(base::changed_rows(before, ScreenFrame(3, 4, 7)), base::kEveryRow);
    EXPECT_EQ(base::changed_rows(ScreenFrame{}, before), base::kEveryRow);
    EXPECT_TRUE(base::changed_rows(ScreenFrame{}, ScreenFrame{}).empty());
}

}  // namespace
