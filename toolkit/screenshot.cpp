/*
 * Photographs an X window and writes it as a PNG. px_screenshot_window settles the size, then
 * captures up to three times until a picture has something other than black in it, and
 * px_write_png_rgb builds the whole file in memory before it touches the disk. Between the two, a
 * picture is a plain run of red, green and blue bytes, row after row without padding. Failures
 * give false with a reason in `err`, except in making directories.
 */
#include "toolkit/screenshot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/bits.h"
#include "base/file.h"
#include "base/text.h"

namespace {

/// One colour channel of an image's pixels.
class Channel {
public:
    // The mask's bits must be adjacent, as their count is taken for the width: 0xF800 gives shift
    // 11 and width 5. An empty mask gets shift 0, since shifting 32 bits by 32 is undefined.
    explicit Channel(u32 mask)
        : shift_(mask ? std::countr_zero(mask) : 0), width_(std::popcount(mask)), mask_(mask) {}

    u8 of(u32 pixel) const {
        const u32 value = (pixel & mask_) >> shift_;
        // Wide channels lose their low bits, and narrow ones are stretched so that full stays
        // full: of 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
        if (width_ >= 8) return static_cast<u8>(value >> (width_ - 8));
        return width_ ? static_cast<u8>(value * 255 / ((1u << width_) - 1)) : 0;
    }

private:
    int shift_, width_;
    u32 mask_;
};

u32 crc32(ByteView bytes) {
    static constexpr auto kTable = [] {
        std::array<u32, 256> table{};
        for (u32 byte = 0; byte < table.size(); ++byte) {
            u32 crc = byte;
            for (int i = 0; i < 8; ++i) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
            table[byte] = crc;
        }
        return table;
    }();
    u32 crc = 0xFFFFFFFF;
    for (const u8 byte : bytes) crc = crc >> 8 ^ kTable[(crc ^ byte) & 0xFF];
    return ~crc;
}

void append(Bytes& bytes, ByteView more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

/// A zlib stream of stored blocks.
Bytes stored_stream(ByteView raw) {
    // The length field has 16 bits, so 65535 bytes is the most that a block holds.
    constexpr std::size_t kBlock = 65535;
    constexpr u32 kAdlerModulus = 65521;

    Bytes stream = {0x78, 0x01};
    // Five bytes go before each block, and six are the stream's header and checksum: 100000 bytes
    // make two blocks and a stream of 100016.
    stream.reserve(raw.size() + (raw.size() / kBlock + 1) * 5 + 6);
    u64 sum = 1, sum_of_sums = 0;
    while (!raw.empty()) {
        const ByteView block = raw.first(std::min(raw.size(), kBlock));
        raw = raw.subspan(block.size());
        // `raw` has been shortened already, so this is 1 for the last block and 0 before. Empty
        // input would write no last block; the size check in px_write_png_rgb rules that out.
        stream.push_back(raw.empty());
        base::append_le<u16>(stream, block.size());
        base::append_le<u16>(stream, ~block.size());
        append(stream, block);
        for (const u8 byte : block) sum_of_sums += sum += byte;
        // Once a block is often enough: 65535 bytes cannot overflow the 64-bit sums.
        sum %= kAdlerModulus;
        sum_of_sums %= kAdlerModulus;
    }
    base::append_be<u32>(stream, sum_of_sums << 16 | sum);
    return stream;
}

Bytes scan_lines(int width, int height, ByteView rgb) {
    constexpr u8 kNoFilter = 0;
    const std::size_t pitch = std::size_t{3} * width;
    Bytes lines;
    lines.reserve((pitch + 1) * height);
    for (int y = 0; y < height; ++y) {
        lines.push_back(kNoFilter);
        append(lines, rgb.subspan(y * pitch, pitch));
    }
    return lines;
}

void append_chunk(Bytes& png, std::string_view type, ByteView data) {
    base::append_be<u32>(png, data.size());
    // The length covers the data alone but the checksum covers type and data, so `start` lies
    // between length and type.
    const std::size_t start = png.size();
    append(png, base::as_bytes(type));
    append(png, data);
    base::append_be(png, crc32(ByteView(png).subspan(start)));
}

Bytes encode_png(int width, int height, ByteView rgb) {
    constexpr u8 kEightBitRgb[] = {8, 2, 0, 0, 0};
    Bytes header;
    base::append_be<u32>(header, width);
    base::append_be<u32>(header, height);
    append(header, kEightBitRgb);
    const Bytes stream = stored_stream(scan_lines(width, height, rgb));

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(stream.size() + 64);
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", stream);
    append_chunk(png, "IEND", {});
    return png;
}

}  // namespace

bool px_window_size(Display* display, Window window, int& width, int& height, std::string& err) {
    // A window larger than any back buffer keeps none, and reads as 0 by 0.
    if (XWindowAttributes attributes; XGetWindowAttributes(display, window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
    }
    return (width >= 1 && height >= 1) || base::fail(err, "screenshot window has invalid size");
}

bool px_capture_rgb(Display* display, Window window, int width, int height, Bytes& rgb,
                    std::string& err) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return base::fail(err, "XGetImage failed");
    const Channel channels[] = {Channel(image->red_mask), Channel(image->green_mask),
                                Channel(image->blue_mask)};
    rgb.reserve(rgb.size() + std::size_t{3} * width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const u32 pixel = XGetPixel(image, x, y);
            for (const Channel& channel : channels) rgb.push_back(channel.of(pixel));
        }
    }
    XDestroyImage(image);
    return true;
}

bool px_screenshot_window(Display* display, Window window, int width, int height,
                          const std::string& path, std::string& err) {
    constexpr int kCaptures = 3;
    constexpr std::chrono::milliseconds kSettle(300);

    if (!px_window_size(display, window, width, height, err)) return false;
    for (int capture = 0; capture < kCaptures; ++capture) {
        // Waits until the server has carried out the requests sent so far, so that the pause
        // counts from there.
        XSync(display, False);
        std::this_thread::sleep_for(kSettle);
        // Fresh each time, as px_capture_rgb appends.
        Bytes rgb;
        if (!px_capture_rgb(display, window, width, height, rgb, err)) return false;
        if (std::ranges::any_of(rgb, [](u8 byte) { return byte != 0; })) {
            return px_write_png_rgb(path, width, height, rgb, err);
        }
    }
    return base::fail(err, "screenshot is solid black after retries");
}

bool px_write_png_rgb(const std::string& path, int width, int height, ByteView rgb,
                      std::string& err) {
    // The sides are tested first because a negative one would turn huge in the unsigned product.
    // Surplus bytes are allowed and ignored.
    if (width < 1 || height < 1 || rgb.size() < u64{3} * width * height) {
        return base::fail(err, "screenshot has invalid dimensions");
    }
    const Bytes png = encode_png(width, height, rgb);
    px_make_parent_dirs(path);
    return base::write_file(path, png, "screenshot", err);
}

void px_make_parent_dirs(const std::string& path) {
    // From 1, to skip the root's slash: "/tmp/a/b.png" makes "/tmp" and "/tmp/a", and "b.png"
    // makes nothing.
    for (auto slash = path.find('/', 1); slash != path.npos; slash = path.find('/', slash + 1)) {
        try {
            std::filesystem::create_directory(path.substr(0, slash));
        } catch (const std::filesystem::filesystem_error&) {
            // Not the error_code form: on Windows a name that is not UTF-8 throws all the same.
        }
    }
}
