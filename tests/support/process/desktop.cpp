/*
 * Runs an Xvfb server as a child process and drives it by running xdotool once per request. The
 * constructor blocks until the server has printed its display number, and the name made from that
 * number goes into the environment of later launches. Screenshots do not go through X: they are
 * read from the server's framebuffer file.
 */
#include "tests/support/process/desktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "base/text.h"

namespace test {
namespace {

constexpr int kWidth = 1400, kHeight = 1000;

Command joined(Command first, const Command& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

Desktop::Desktop(const Command& server_options)
    : server_(joined({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                      base::format("%dx%dx24", kWidth, kHeight), "-fbdir", framebuffer_.path()},
                     server_options)) {
    // The server prints its display number once it listens.
    EXPECT_TRUE(eventually([this] { return server_.out().ends_with('\n'); }));
    // Output of "99\n" gives ":99".
    name_ = base::format(":%d", base::leading_int(server_.out()));
}

Desktop::~Desktop() {
    // SIGTERM lets the server remove its lock file and socket, which the SIGKILL in Process's
    // destructor would not.
    server_.signal(SIGTERM);
    server_.wait();
}

Launch Desktop::launch(const std::string& directory) const {
    return {.directory = directory, .environment = {"DISPLAY=" + name_}};
}

std::string Desktop::xdotool(const Command& arguments) const {
    const Outcome outcome = run(joined({"xdotool"}, arguments), launch());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.out;
}

std::string Desktop::find_window(const std::string& title) const {
    std::string ids;
    EXPECT_TRUE(eventually([&] {
        ids = run({"xdotool", "search", "--onlyvisible", "--name", title}, launch()).out;
        return !ids.empty();
    })) << "no window is called "
        << title;
    // Several matches come one id to a line; the first is taken.
    return ids.substr(0, ids.find('\n'));
}

void Desktop::click(int x, int y) const {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

ScreenFrame Desktop::screen() const {
    // The server keeps its screen in a file: a header, then the pixels.
    const Bytes file = read_bytes(framebuffer_.path("Xvfb_screen0"));
    ScreenFrame picture(kWidth, kHeight);
    const std::size_t size = picture.pixels.size() * sizeof(u32);
    // The pixels are the file's last 1400 * 1000 * 4 bytes, so the header's length need not be
    // known.
    if (file.size() < size) return {};
    std::memcpy(picture.pixels.data(), file.data() + file.size() - size, size);
    for (u32& pixel : picture.pixels) pixel &= 0xFFFFFF;
    return picture;
}

}  // namespace test
