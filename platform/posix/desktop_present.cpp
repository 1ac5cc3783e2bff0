// Pixels on their way to the server: in shared memory if it can be had, else down the connection.
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include "platform/posix/desktop.h"

namespace posix {
namespace {

/// Moves a bitmap's pixels into a memory file, leaving them at their address. Returns its
/// descriptor, or -1.
int move_to_file(Bitmap& bitmap) {
    const int file = memfd_create("back buffer", MFD_CLOEXEC);
    if (file < 0) return -1;
    const std::size_t size = bitmap.size_in_bytes();
    if (write(file, bitmap.pixels, size) == static_cast<ssize_t>(size) &&
        mmap(bitmap.pixels, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, file, 0) !=
            MAP_FAILED) {
        return file;
    }
    close(file);
    return -1;
}

}  // namespace

bool Desktop::offers_shared_memory() const {
    // A descriptor can cross only a local socket, and servers take one from version 1.2 on.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(descriptor(), reinterpret_cast<sockaddr*>(&address), &length);
    const auto* extension = xcb_get_extension_data(server(), &xcb_shm_id);
    if (address.ss_family != AF_UNIX || !extension || !extension->present) return false;

    const Reply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(server(), xcb_shm_query_version(server()), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 2);
}

bool Desktop::share(Bitmap& bitmap) {
    const int file = move_to_file(bitmap);
    if (file < 0) return false;
    const xcb_shm_seg_t segment = xcb_generate_id(server());
    const auto request = xcb_shm_attach_fd_checked(server(), segment, file, true);  // closes it
    if (Reply<xcb_generic_error_t>(xcb_request_check(server(), request))) return false;

    bitmap.segment.reset(new u32(segment), [connection = std::weak_ptr(connection_)](u32* id) {
        if (const auto server = connection.lock()) xcb_shm_detach(server.get(), *id);
        delete id;
    });
    return true;
}

void Desktop::send_pixels(const Window& window, const Bitmap& bitmap, RECT area, POINT source) {
    // Every server takes a request of this size. Rows that are not whole go one by one.
    constexpr int kPixelsPerRequest = 65000;
    const int width = area.right - area.left;
    const int batch = width == bitmap.width ? kPixelsPerRequest / width : 1;
    for (int y = area.top; y < area.bottom; y += batch) {
        const int rows = std::min(batch, area.bottom - y);
        xcb_put_image(server(), XCB_IMAGE_FORMAT_Z_PIXMAP, window.id, gc_, width, rows, area.left,
                      y, 0, kDepth, sizeof(u32) * width * rows,
                      reinterpret_cast<const u8*>(bitmap.at(source.x, source.y + y - area.top)));
    }
    xcb_flush(server());
}

void Desktop::present(const Window& window, Bitmap& bitmap, RECT area, POINT source) {
    if (xcb_connection_has_error(server())) return;
    if (shares_memory_ && !bitmap.segment) shares_memory_ = share(bitmap);
    if (!bitmap.segment) return send_pixels(window, bitmap, area, source);

    // The server reads the bitmap itself, so the next frame must not be begun until it has: one
    // short sleep for each picture, and no copy.
    const auto request = xcb_shm_put_image_checked(
        server(), window.id, gc_, bitmap.width, bitmap.height, source.x, source.y,
        area.right - area.left, area.bottom - area.top, area.left, area.top, kDepth,
        XCB_IMAGE_FORMAT_Z_PIXMAP, false, *bitmap.segment, 0);
    std::free(xcb_request_check(server(), request));
}

}  // namespace posix
