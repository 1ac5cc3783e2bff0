// Without an X server: signals, child processes, and the software drawing under wild arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <random>
#include <thread>

#include "display/xlib.h"
#include "platform/win32.h"
#include "tests/support/process/process.h"

namespace {

using namespace std::chrono_literals;

// Every test starts with a freshly opened display. Tests may close it and store another in
// display, because the destructor closes whichever one is there at the end.
class OffScreen : public testing::Test {
protected:
    OffScreen() {
        // DISPLAY has to be set before the open, since XOpenDisplay takes the name from it when
        // given null.
        setenv("DISPLAY", "", true);
        display = XOpenDisplay(nullptr);
    }
    ~OffScreen() override { XCloseDisplay(display); }

    Display* display;
};

TEST_F(OffScreen, ASignalOnAnyThreadEndsTheWaitAsARequestToClose) {
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        XCloseDisplay(display);
        display = XOpenDisplay(nullptr);
        EXPECT_FALSE(PXXHasDesktop(display));
        // raise signals the calling thread, so the signal arrives away from the thread that waits.
        // The second raise follows at once and must not end the process. The jthread joins at the
        // end of the round, before the next round closes the display.
        const std::jthread other([number] {
            std::this_thread::sleep_for(20ms);
            std::raise(number);
            std::raise(number);
        });
        XEvent event{};
        XNextEvent(display, &event);
        EXPECT_EQ(event.type, ClientMessage);
    }

    // std::clock counts processor time, not elapsed time: a sleeping wait of 200,000 microseconds
    // uses almost none, a polling one would use about 200 ms against the 50 ms allowed. The false
    // result also shows that no close request is left over.
    const std::clock_t before = std::clock();
    EXPECT_FALSE(PXXWaitEvent(display, 200'000));
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 20) << "the wait spins";
}

TEST_F(OffScreen, ALaterSignalEndsAProgramThatDoesNotListen) {
    const auto ignore_the_request = [] {
        std::raise(SIGINT);
        // More than a second passes with the first request unanswered, so the next signal has to
        // kill. EXPECT_EXIT runs this in a child process, which keeps the test program alive.
        std::this_thread::sleep_for(1100ms);
        std::raise(SIGTERM);
    };
    EXPECT_EXIT(ignore_the_request(), testing::KilledBySignal(SIGTERM), "");
}

TEST_F(OffScreen, ChildrenAreWatchedAndKilled) {
    const auto start = [](bool stays) {
        const int pid = fork();
        // _exit leaves the forked copy without running the exit handlers or flushing the buffers
        // inherited from the test program.
        if (pid == 0) _exit(stays ? sleep(60) : 7);
        px_win32_register_child(
            pid, OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, false, pid));
        return pid;
    };
    const auto final_status = [](int pid) {
        int status = -1;
        EXPECT_TRUE(test::eventually([&] { return px_win32_child_exited(pid, &status) == pid; }));
        // The end of a child is reported once: first its pid, then -1. The second call must leave
        // status alone, as it is returned afterwards.
        EXPECT_EQ(px_win32_child_exited(pid, &status), -1);
        return status;
    };
    EXPECT_EQ(final_status(start(false)), 7);

    const int sleeper = start(true);
    EXPECT_EQ(px_win32_child_exited(sleeper, nullptr), 0);
    EXPECT_EQ(px_win32_kill_child(sleeper), 0);
    // A killed child reports status 1, not a signal number.
    EXPECT_EQ(final_status(sleeper), 1);
    EXPECT_EQ(px_win32_kill_child(INT_MAX), -1);
}

TEST_F(OffScreen, WildArgumentsNeitherOverflowNorEscapeTheClip) {
    constexpr int kSide = 32;
    constexpr int kExtremes[] = {INT_MIN, INT_MAX, -1, 0, 1, 2, 32767, -32768, 65535, 1 << 30};
    std::mt19937 random(3);
    // Three draws in four fall in -14 to 45, on and around the 32 pixel canvas. The rest are
    // extremes, where adding a width or offset in int would overflow.
    const auto any = [&] {
        return random() % 4 ? static_cast<int>(random() % 60) - 14
                            : kExtremes[random() % std::size(kExtremes)];
    };
    const Pixmap pixmap = XCreatePixmap(display, 1, kSide, kSide, 32);
    const GC gc = PXXDefaultGC(display, 0);
    XImage* image = XGetImage(display, pixmap, 0, 0, 9, 9, AllPlanes, ZPixmap);
    // The rectangles cover columns 1 to 10 and 14 to 30, leaving a border and a gap at 11 to 13.
    // Column 12 is checked at the end for drawing that treats the clip as one bounding box.
    const XRectangle clip[] = {{1, 1, 10, kSide - 2}, {14, 1, kSide - 15, 20}};
    XSetClipRectangles(display, gc, 0, 0, clip, 2, Unsorted);
    XSetForeground(display, gc, 0xFFFFFF);

    for (int round = 0; round < 300; ++round) {
        XSetLineAttributes(display, gc, any(), random() % 8 == 0, random() % 4, random() % 3);
        XSetFunction(display, gc, round % 4 ? GXcopy : GXxor);
        XPoint points[5];
        // The cast keeps the low 16 bits, so INT_MAX becomes -1 and INT_MIN becomes 0.
        for (XPoint& p : points) p = {static_cast<i16>(any()), static_cast<i16>(any())};
        XFillRectangle(display, pixmap, gc, any(), any(), any(), any());
        XDrawRectangle(display, pixmap, gc, any(), any(), any(), any());
        XDrawLine(display, pixmap, gc, any(), any(), any(), any());
        XDrawArc(display, pixmap, gc, any(), any(), any(), any(), any(), any());
        XFillArc(display, pixmap, gc, any(), any(), any(), any(), any(), random());
        // Odd rounds take each point relative to the last, so the running sums can leave the
        // 16-bit range of XPoint.
        XFillPolygon(display, pixmap, gc, points, 5, Complex, round % 2);
        XDrawString(display, pixmap, gc, any(), any(), "wild", 4);
        // Source and destination are the same pixmap, so overlapping copies occur too.
        XCopyArea(display, pixmap, pixmap, gc, any(), any(), any(), any(), any(), any());
        XPutImage(display, pixmap, gc, image, any(), any(), any(), any(), any(), any());
    }
    XDestroyImage(image);

    image = XGetImage(display, pixmap, 0, 0, kSide, kSide, AllPlanes, ZPixmap);
    for (int i = 0; i < kSide; ++i) {
        for (int column : {0, 12, kSide - 1}) EXPECT_EQ(XGetPixel(image, column, i), 0u);
        for (int row : {0, kSide - 1}) EXPECT_EQ(XGetPixel(image, i, row), 0u);
    }
    XDestroyImage(image);
}

}  // namespace
