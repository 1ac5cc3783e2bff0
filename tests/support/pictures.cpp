/*
 * Reads PNG and PPM pictures into frames and measures the light in them. Both readers check their
 * own header and then hand plain rows of RGB bytes to from_rows; a picture in a form they don't
 * take comes back as an empty frame. The measuring functions work on captured frames as well as on
 * those read from files.
 */
#include "tests/support/pictures.h"

#include <zlib.h>

#include <algorithm>
#include <sstream>

#include "tests/support/files.h"

namespace test {
namespace {

/// Rows of RGB triples, each row behind `prefix` bytes that must be zero.
ScreenFrame from_rows(std::string_view rows, int width, int height, std::size_t prefix) {
    // The exact size is checked first because `next` has no bounds check of its own.
    if (rows.size() != height * (prefix + 3 * width)) return {};
    ScreenFrame picture(width, height);
    // The cast to u8 keeps bytes from 0x80 up from being sign-extended where char is signed.
    auto next = [at = rows.begin()]() mutable { return u32{static_cast<u8>(*at++)}; };
    for (int y = 0; y < height; ++y) {
        // In a PNG this byte names the row's filter; 0 means none, and filtered rows are refused.
        if (prefix && next() != 0) return {};
        for (int x = 0; x < 3 * width; ++x)
            picture.at(x / 3, y) = picture.at(x / 3, y) << 8 | next();
    }
    return picture;
}

u32 big_endian(std::string_view bytes) {
    u32 value = 0;
    for (const u8 byte : bytes.substr(0, 4)) value = value << 8 | byte;
    return value;
}

const Bytef* data_of(std::string_view bytes) {
    return reinterpret_cast<const Bytef*>(bytes.data());
}

}  // namespace

ScreenFrame read_png(const std::string& path) {
    const std::string file = read_text(path);
    if (!file.starts_with("\x89PNG\r\n\x1A\n")) return {};

    std::string header, stream;
    bool ended = false;
    for (auto rest = std::string_view(file).substr(8); !rest.empty();) {
        const std::size_t length = big_endian(rest);
        // A chunk is a length, a type, the data and a checksum: 12 bytes besides the data. Nothing
        // may follow IEND.
        if (ended || rest.size() < length + 12) return {};
        const std::string_view chunk = rest.substr(4, length + 4);
        if (crc32_z(0, data_of(chunk), chunk.size()) != big_endian(rest.substr(length + 8)))
            return {};
        if (chunk.starts_with("IHDR")) header = chunk.substr(4);
        // The compressed stream may be split over several chunks, so it is joined before it is
        // unpacked.
        if (chunk.starts_with("IDAT")) stream += chunk.substr(4);
        ended = chunk == "IEND";
        rest.remove_prefix(length + 12);
    }
    // After width and height come depth 8, colour type 2 (RGB), and zeros for compression, filter
    // and interlace. The explicit length 5 keeps the zero bytes in the comparison.
    if (!ended || header.size() != 13 || !header.ends_with({"\x08\x02\0\0\0", 5})) return {};

    const int width = big_endian(header), height = big_endian(header.substr(4));
    std::string rows(std::size_t(height) * (1 + 3 * width), '\0');
    uLongf size = rows.size();
    const int result =
        uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, data_of(stream), stream.size());
    // Too much data makes uncompress fail; too little shows in `size`, which it sets to the bytes
    // written.
    if (result != Z_OK || size != rows.size()) return {};
    return from_rows(rows, width, height, 1);
}

ScreenFrame read_ppm(const std::string& path) {
    const std::string file = read_text(path);
    std::istringstream header(file.substr(0, 32));
    std::string magic;
    int width = 0, height = 0, white = 0;
    if (!(header >> magic >> width >> height >> white) || magic != "P6" || white != 255) return {};
    // One whitespace byte ends the header. For "P6\n2 1\n255\n" tellg gives 10, so the pixels
    // start at 11.
    return from_rows(std::string_view(file).substr(std::size_t(header.tellg()) + 1), width, height,
                     0);
}

int count_pixels(const ScreenFrame& picture, u32 color) {
    return static_cast<int>(std::ranges::count(picture.pixels, color));
}

std::vector<int> light_of_cells(const ScreenFrame& picture, Rect line, int count, u32 paper) {
    // Sums how far the three channels lie above the paper. FFBE5A on 0E0C0A gives 241 + 178 + 80 =
    // 499, and bare paper gives 0. The casts to int let a darker pixel count as negative.
    const auto light = [paper](u32 pixel) {
        int sum = 0;
        for (const int shift : {0, 8, 16}) {
            sum +=
                static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(paper >> shift & 0xFF);
        }
        return sum;
    };
    std::vector<int> lights(count);
    for (int k = 0; k < count; ++k) {
        // Left is rounded down and right up, so a pixel on a border counts for both cells. With 80
        // cells in 100 pixels, cell 0 covers pixels 0 and 1, and cell 1 covers 1 and 2.
        const int left = line.x + k * line.w / count;
        const int right = line.x + ((k + 1) * line.w + count - 1) / count;
        for (int y = line.y; y < line.bottom(); ++y) {
            for (int x = left; x < right; ++x) lights[k] += light(picture.at(x, y));
        }
    }
    return lights;
}

}  // namespace test
