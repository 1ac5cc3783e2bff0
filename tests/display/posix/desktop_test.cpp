// A real window on a real X server.
#include "tests/support/process/desktop.h"

#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

#include "display/xlib.h"
#include "tests/support/pictures.h"

namespace {

using testing::FieldsAre;

constexpr int kPatience = 30'000'000;
constexpr u32 kPaper = 0x204060, kInk = 0xF0C020;

// A server and one window on it. `open` does the setup instead of the constructor, since tests
// choose the server's options and ASSERT needs a function that returns void. A fatal failure
// leaves only `open` itself, so tests wrap the call in ASSERT_NO_FATAL_FAILURE.
class RealWindow : public testing::Test {
protected:
    void open(const test::Command& server_options = {}) {
        desktop.emplace(server_options);
        // Must come before XOpenDisplay, which takes the server's name from this variable when
        // given null.
        setenv("DISPLAY", desktop->name().c_str(), true);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        window = XCreateSimpleWindow(display, 1, 40, 30, 400, 300, 0, 0, kPaper);
        XStoreName(display, window, "Trial window");
        XSelectInput(display, window, ExposureMask | StructureNotifyMask | FocusChangeMask);
        XMapWindow(display, window);
        // The server's own number for the window, as text for xdotool. Events are compared with
        // `window` instead.
        id = desktop->find_window("Trial window");
        desktop->xdotool({"mousemove", "100", "100"});
        // Waits until the pointer is known to be over the window, which is what gives it the
        // keyboard. Events before that are dropped.
        next(MotionNotify);
    }

    ~RealWindow() override {
        // Runs before the members are destroyed, so a desktop that is still there outlives the
        // connection to it.
        XCloseDisplay(display);
        unsetenv("DISPLAY");
    }

    /// Skips to the next event of a type.
    XEvent next(int type) const {
        // Type 0 matches no event, so at least one is read. Events of other types are lost, so
        // callers must ask in the order of arrival. After a timeout the check fails and the last
        // event read is returned.
        XEvent event{};
        while (event.type != type && PXXWaitEvent(display, kPatience)) XNextEvent(display, &event);
        EXPECT_EQ(event.type, type);
        return event;
    }

    static std::string text_of(const XEvent& event) {
        char text[32];
        // The text is not terminated; the returned length bounds it, and 0 gives an empty string.
        return std::string(text, XLookupString(&event.xkey, text, sizeof text, nullptr, nullptr));
    }

    /// Runs xdotool, reading keys all the while as a program would, and returns what they type.
    std::string typed_by(test::Command arguments) const {
        // The keys must end with Return, because the loop below stops at a carriage return. A
        // timeout marks the test as failed and stops it too.
        arguments.insert(arguments.begin(), "xdotool");
        test::Process typist(arguments, desktop->launch());
        std::string text;
        while (!text.ends_with('\r') && !HasFailure()) text += text_of(next(KeyPress));
        typist.wait();
        return text;
    }

    bool shows(u32 color, int pixels) const {
        return test::eventually([&] {
            // Called on every try so that the library can take in what the server has sent while
            // the screen is polled.
            XPending(display);
            return test::count_pixels(desktop->screen(), color) == pixels;
        });
    }

    /// Does what a window manager does for the close box.
    void press_close_box() const {
        // A connection of its own, because a window manager is another client of the server.
        xcb_connection_t* server = xcb_connect(desktop->name().c_str(), nullptr);
        const auto atom = [server](std::string_view name) {
            auto* reply = xcb_intern_atom_reply(
                server, xcb_intern_atom(server, false, name.size(), name.data()), nullptr);
            // Taken out before the reply is freed, which xcb leaves to the caller.
            const xcb_atom_t value = reply->atom;
            std::free(reply);
            return value;
        };
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = std::stoul(id);
        message.type = atom("WM_PROTOCOLS");
        // The message type names only the protocol family; the first data word says which request
        // is meant.
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        // With an event mask of 0 the server sends this to the client that created the window.
        // Waiting for the check makes sure that the request was handled before the connection
        // closes.
        xcb_request_check(server, xcb_send_event_checked(server, false, message.window, 0,
                                                         reinterpret_cast<char*>(&message)));
        xcb_disconnect(server);
    }

    void expect_pictures_to_arrive() {
        const GC gc = PXXDefaultGC(display, 0);
        EXPECT_TRUE(shows(kPaper, 400 * 300));
        XSetForeground(display, gc, kInk);
        // 10 by 20 pixels in the lower right corner make the 200 expected below.
        XFillRectangle(display, window, gc, 390, 280, 10, 20);
        EXPECT_EQ(test::count_pixels(desktop->screen(), kInk), 0) << "before the flush";
        XFlush(display);
        EXPECT_TRUE(shows(kInk, 200));
        // The window's corner is at (40, 30) on the screen, so its pixel (390, 280) is found at
        // (430, 310).
        EXPECT_EQ(desktop->screen().at(40 + 390, 30 + 280), kInk);

        desktop->xdotool({"windowsize", id, "500", "290"});
        const XConfigureEvent size = next(ConfigureNotify).xconfigure;
        EXPECT_THAT(std::tie(size.width, size.height), FieldsAre(500, 290));
        next(Expose);
        // The ink covered rows 280 to 299. At a height of 290 ten rows of it are left, 10 * 10 =
        // 100 pixels, and the rest of the wider window must be paper.
        EXPECT_TRUE(shows(kPaper, 500 * 290 - 100));
    }

    std::optional<test::Desktop> desktop;
    Display* display = nullptr;
    Window window = None;
    std::string id;
};

TEST_F(RealWindow, ShowsItsPictureThroughSharedMemory) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(PXXHasDesktop(display));
    EXPECT_EQ(PXXDisplayWidth(display, 0), desktop->screen().width);
    expect_pictures_to_arrive();
    // The name of the mapping shows that shared memory is really in use, which the pictures alone
    // could not.
    EXPECT_THAT(test::read_text("/proc/self/maps"), testing::HasSubstr("back buffer"));
}

TEST_F(RealWindow, ShowsItsPictureWithoutSharedMemory) {
    // The server runs without the extension, so the same pictures have to arrive by another way.
    ASSERT_NO_FATAL_FAILURE(open({"-extension", "MIT-SHM"}));
    expect_pictures_to_arrive();
}

TEST_F(RealWindow, TakesKeysWithTheirText) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(typed_by({"type", "Hi, <1+2> \"~\"\r"}), "Hi, <1+2> \"~\"\r");
    // Delete and Left add no text, Shift+Tab still gives a tab, and the keypad's 7 and Enter type
    // what the main keys do.
    EXPECT_EQ(typed_by({"key", "ctrl+c", "Escape", "BackSpace", "Delete", "Left", "shift+Tab",
                        "KP_7", "KP_Enter"}),
              "\x03\x1B\b\t7\r");

    // For a character that the layout lacks, xdotool lends it a key for as long as its delay.
    EXPECT_EQ(typed_by({"key", "--delay", "1000", "eacute", "key", "Return"}), "\xC3\xA9\r");
    // A line feed in its text is the Linefeed key, which ends a line as Return does.
    EXPECT_EQ(typed_by({"type", "a\n"}), "a\r");
}

// For a character that the layout lacks, xdotool lends a key that it takes back at once, often
// before the release has been read: the key that went down still comes up.
TEST_F(RealWindow, ReleasesALentKeyAsTheKeyThatWentDown) {
    ASSERT_NO_FATAL_FAILURE(open());
    test::Process typist({"xdotool", "type", "x\u00A3\r"}, desktop->launch());
    std::vector<unsigned> down, up;
    // x, the pound sign and Return make three keys, so the third release ends the loop. Keycodes
    // are compared, not symbols, as the symbol may be gone by then.
    for (XEvent event; up.size() < 3 && PXXWaitEvent(display, kPatience);) {
        XNextEvent(display, &event);
        if (event.type == KeyPress) down.push_back(event.xkey.keycode);
        if (event.type == KeyRelease) up.push_back(event.xkey.keycode);
    }
    typist.wait();
    EXPECT_EQ(up, down);
}

// With no window manager the keyboard follows the pointer.
TEST_F(RealWindow, LosesTheKeyboardWithThePointerAndWhenUnmapped) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The window ends at (440, 330), so this point is well outside.
    desktop->xdotool({"mousemove", "1300", "900"});
    EXPECT_EQ(next(FocusOut).xfocus.window, window);
    desktop->xdotool({"mousemove", "100", "100", "windowunmap", id});
    EXPECT_EQ(next(UnmapNotify).xunmap.window, window);
}

TEST_F(RealWindow, FollowsTheUsersLayout) {
    ASSERT_NO_FATAL_FAILURE(open());
    desktop->xdotool({"key", "Shift_L"});  // makes xdotool's keyboard the one that is set up
    ASSERT_EQ(test::run({"setxkbmap", "de"}, desktop->launch()).status, 0);
    // By keycode: the American Y, semicolon, and equals sign (a dead acute accent) before E and X.
    EXPECT_EQ(typed_by({"key", "29", "47", "21", "26", "21", "53", "36"}), "z\u00F6\u00E9'x\r");
}

TEST_F(RealWindow, RepeatsAHeldKeyWithoutReleases) {
    ASSERT_NO_FATAL_FAILURE(open());
    desktop->xdotool({"keydown", "a"});
    // Three waiting events with no release among them can only come from the key repeating, as the
    // key is still down.
    ASSERT_TRUE(test::eventually([this] { return XPending(display) >= 3; }));
    XEvent event;
    EXPECT_FALSE(XCheckTypedEvent(display, KeyRelease, &event));
    desktop->xdotool({"keyup", "a"});
    event = next(KeyRelease);
    EXPECT_EQ(XLookupKeysym(&event.xkey, 0), KeySym{'a'});
}

TEST_F(RealWindow, TakesButtonsTheWheelAndADragThatEndsOutside) {
    ASSERT_NO_FATAL_FAILURE(open());
    for (unsigned button = 1; button <= 5; ++button) {
        desktop->xdotool({"click", std::to_string(button)});
        for (int type : {ButtonPress, ButtonRelease}) {
            const XButtonEvent e = next(type).xbutton;
            // The pointer is still at (100, 100) from `open`, which is (60, 70) inside the window.
            // Buttons 4 and 5 are the wheel.
            EXPECT_THAT(std::tie(e.button, e.x, e.y), FieldsAre(button, 60, 70));
        }
    }

    // The release happens at (10, 700) on the screen, which is (-30, 670) from the window's
    // corner. The state describes the buttons after each event: the press already has the mask and
    // the release no longer does.
    desktop->xdotool({"mousedown", "1", "mousemove", "10", "700", "mouseup", "1"});
    EXPECT_EQ(next(ButtonPress).xbutton.state, Button1Mask);
    const XMotionEvent drag = next(MotionNotify).xmotion;
    EXPECT_THAT(std::tie(drag.x, drag.y, drag.x_root, drag.state),
                FieldsAre(-30, 670, 10, Button1Mask));
    const XButtonEvent drop = next(ButtonRelease).xbutton;
    EXPECT_THAT(std::tie(drop.x, drop.y, drop.state), FieldsAre(-30, 670, 0));
}

TEST_F(RealWindow, IsAskedToCloseByItsBoxByItsDestructionAndByALostServer) {
    ASSERT_NO_FATAL_FAILURE(open());
    press_close_box();
    EXPECT_EQ(next(ClientMessage).xclient.window, window);
    desktop->xdotool({"windowclose", id});
    // The window no longer exists, so the message names None rather than a window.
    EXPECT_EQ(next(ClientMessage).xclient.window, None);
    XFlush(display);

    // Takes the server away while the display is still open. The flush that follows has to return,
    // and the loss is then reported as one more close message.
    desktop.reset();
    XFlush(display);
    EXPECT_EQ(next(ClientMessage).xclient.window, None);
    EXPECT_FALSE(PXXWaitEvent(display, 1000)) << "and only once";

    XCloseDisplay(display);
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(display, nullptr) << "DISPLAY still names the server";
}

}  // namespace
