// Windows and their events. Input is posted to the window as the system's messages.
#include <chrono>

#include "display/layer.h"
#include "tests/display/canvas.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Adds a window of 300 by 200 to the canvas. Tests post messages to its native handle and then
// look at the X events that come out, with hold deciding which keys count as down during
// translation.
class Windows : public Canvas {
protected:
    static constexpr u32 kBackground = 0x405060;

    // Clears keys that an earlier test may have left held.
    Windows() { hold({}); }

    void post(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        PostMessageW(pxx::find_drawable(window)->hwnd, message, wparam, lparam);
    }

    static void hold(const std::vector<int>& held) {
        BYTE keys[256] = {};
        // Caps Lock counts by its toggle, the low bit. Other keys count by being down, the high
        // bit.
        for (int key : held) keys[key] = key == VK_CAPITAL ? 0x01 : 0x80;
        SetKeyboardState(keys);
    }

    // Removes the matching events in queue order without blocking, and leaves the others queued.
    // Client messages match no mask, so even ~0 does not take them.
    std::vector<XEvent> take(i32 mask) const {
        std::vector<XEvent> events;
        for (XEvent event; XCheckMaskEvent(display, mask, &event);) events.push_back(event);
        return events;
    }

    XWindowAttributes attributes() const {
        XWindowAttributes found{};
        XGetWindowAttributes(display, window, &found);
        return found;
    }

    // Initialised after the Canvas base, so its identifier follows the pixmap's: 1 is the root, 2
    // the pixmap and 3 this window.
    Window window = XCreateSimpleWindow(display, 1, 100, 120, 300, 200, 0, 0, kBackground);
};

TEST_F(Windows, IdentifiersCountUpAndAreNotReusedWhileTheDisplayIsOpen) {
    EXPECT_EQ(XOpenDisplay("ignored"), display);
    EXPECT_EQ(pixmap, 2u);
    EXPECT_EQ(window, 3u);
    // The identifier is valid but names a window, so the call refuses it and the window survives
    // for XDestroyWindow.
    EXPECT_EQ(XFreePixmap(display, window), 0);
    EXPECT_EQ(XFreePixmap(display, pixmap), 1);
    EXPECT_EQ(XDestroyWindow(display, window), 1);

    EXPECT_EQ(XClearWindow(display, pixmap), 0);
    EXPECT_EQ(XMapWindow(display, window), 0);
    EXPECT_EQ(read(window).at(0, 0), kBackground) << "the back buffer stays";
    // Both 2 and 3 have been given up by now, yet the next identifier is 4.
    EXPECT_EQ(XCreatePixmap(display, 1, 1, 1, 8), 4u);

    unsigned width = 0, depth = 0;
    XGetGeometry(display, 1, nullptr, nullptr, nullptr, &width, nullptr, nullptr, &depth);
    EXPECT_EQ(static_cast<int>(width), PXXDisplayWidth(display, 0));
    EXPECT_EQ(depth, 32u);
}

// The same mapping happens twice, first with no events selected and then with ExposureMask, so
// only the selection can account for the Expose.
TEST_F(Windows, MappingExposesOnlyForThoseWhoAsk) {
    EXPECT_EQ(attributes().map_state, IsUnmapped);
    XMapWindow(display, window);
    EXPECT_EQ(attributes().map_state, IsViewable);
    EXPECT_THAT(take(ExposureMask), IsEmpty());

    XUnmapWindow(display, window);
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const std::vector events = take(ExposureMask);
    ASSERT_FALSE(events.empty());
    EXPECT_THAT(events[0].xexpose,
                FieldsAre(Expose, testing::_, False, display, window, 0, 0, 300, 200, 0));
}

TEST_F(Windows, ResizingKeepsThePictureAndFillsTheRestWithTheBackground) {
    XFillRectangle(display, window, gc, 0, 0, 300, 200);
    const XRectangle corner = {0, 0, 1, 1};
    XSetClipRectangles(display, gc, 0, 0, &corner, 1, Unsorted);
    // Puts the clip to use on the window before it is resized, so that the later draw shows
    // whether the clip outlasts the change of size.
    XDrawPoint(display, window, gc, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XSetWindowBackground(display, window, 0x778899);

    XMoveResizeWindow(display, window, 30, 40, 320, 150);
    XDrawPoint(display, window, gc, 300, 149);  // still clipped
    // Column 299 was in the old picture and keeps its ink. Column 300 is new and shows the
    // background set just before the resize, where a lost clip would have left ink. Row 150 is now
    // outside and reads as 0.
    EXPECT_THAT(read(window, {299, 149, 2, 2}).pixels, ElementsAre(kInk, 0x778899, 0, 0));
    const XWindowAttributes now = attributes();
    EXPECT_EQ((Rect{now.x, now.y, now.width, now.height}), (Rect{30, 40, 320, 150}));
    const std::vector events = take(StructureNotifyMask);
    // The move and the resize together give one event. Its position is 0, 0, while the attributes
    // report 30, 40.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_THAT(events[0].xconfigure, FieldsAre(ConfigureNotify, testing::_, False, display, window,
                                                window, 0, 0, 320, 150, 0, None, False));

    // An empty client area must neither be told to the program nor replace the remembered size.
    post(WM_SIZE, 0, MAKELPARAM(0, 0));  // minimised
    EXPECT_THAT(take(StructureNotifyMask), IsEmpty());
    EXPECT_EQ(attributes().width, 320);
}

TEST_F(Windows, TheCloseBoxAndTheQuitMessageAskTheProgramToEnd) {
    const Atom own = XInternAtom(display, "OWN_PROTOCOL", False);
    const Atom standard = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const auto expect_close = [this](Window from, Atom protocol) {
        XEvent event{};
        // No event mask covers a client message, so this finds nothing even with all bits set, and
        // the message has to be fetched by type.
        EXPECT_FALSE(XCheckMaskEvent(display, ~0, &event));
        ASSERT_TRUE(XCheckTypedEvent(display, ClientMessage, &event));
        EXPECT_EQ(event.xclient.window, from);
        EXPECT_EQ(event.xclient.message_type, XInternAtom(display, "WM_PROTOCOLS", True));
        EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[0]), protocol);
        // Nothing may remain, so each request to close arrives exactly once.
        EXPECT_EQ(XPending(display), 0);
    };
    post(WM_CLOSE);
    expect_close(window, standard);
    XSetWMProtocols(display, window, &own, 1);
    post(WM_CLOSE);
    expect_close(window, own);
    PostQuitMessage(0);
    // The quit message belongs to no window, so it names None and the standard protocol, although
    // the window has registered its own.
    expect_close(None, standard);
}

TEST_F(Windows, KeysGiveAKeysymAndWhatTheyType) {
    // Keysym and text are separate results. Shift turns 1 into the text "!" but leaves its keysym,
    // while the slash key changes both. Control empties the text or makes it a control character,
    // as C gives 3, and the keysym stays. Shift and Caps Lock cancel out for letters. The extended
    // flag tells the keypad's Enter from the main one.
    const struct {
        int key, scan_code;
        std::vector<int> held;
        KeySym keysym;
        std::string text;
        unsigned state = 0;
    } kCases[] = {
        {'A', 0x1E, {}, 'a', "a"},
        {'A', 0x1E, {VK_SHIFT}, 'A', "A", ShiftMask},
        {'A', 0x1E, {VK_CAPITAL}, 'A', "A", LockMask},
        {'A', 0x1E, {VK_SHIFT, VK_CAPITAL}, 'a', "a", ShiftMask | LockMask},
        {'C', 0x2E, {VK_CONTROL}, 'c', "\x03", ControlMask},
        {'1', 0x02, {VK_SHIFT}, '1', "!", ShiftMask},
        {'1', 0x02, {VK_CONTROL}, '1', "", ControlMask},
        {VK_OEM_2, 0x35, {VK_SHIFT}, '?', "?", ShiftMask},
        {VK_OEM_4, 0x1A, {VK_CONTROL}, '[', "\x1B", ControlMask},
        {VK_RETURN, 0x1C, {}, 0xFF0D, "\r"},
        {VK_RETURN, 0x1C, {VK_CONTROL}, 0xFF0D, "\n", ControlMask},
        {VK_RETURN, 0x1C | KF_EXTENDED, {}, 0xFF8D, "\r"},
        {VK_TAB, 0x0F, {VK_SHIFT}, 0xFE20, "\t", ShiftMask},
        {VK_BACK, 0x0E, {}, 0xFF08, "\b"},
        {VK_ESCAPE, 0x01, {}, 0xFF1B, "\x1B"},
        {VK_F1 + 1, 0x3C, {VK_MENU}, 0xFFBF, "", Mod1Mask},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", state " << c.state);
        // The keys stay held until both events of the case have been taken, since their state and
        // text depend on them.
        hold(c.held);
        // The low word is a repeat count of 1, the high word the scan code with its flags.
        post(WM_KEYDOWN, c.key, MAKELPARAM(1, c.scan_code));
        post(WM_KEYUP, c.key, MAKELPARAM(1, c.scan_code));
        const std::vector events = take(KeyPressMask | KeyReleaseMask);
        ASSERT_EQ(events.size(), 2u);
        for (const XEvent& event : events) {
            char text[8];
            KeySym keysym = NoSymbol;
            const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
            // Only the press, which is the first event, types text. The release gives the same
            // keysym with a length of 0.
            EXPECT_EQ(std::string(text, length), &event == &events[0] ? c.text : "");
            EXPECT_EQ(keysym, c.keysym);
            EXPECT_EQ(event.xkey.state, c.state);
            EXPECT_EQ(static_cast<int>(event.xkey.keycode), c.key);
        }
    }
    // A key without a keysym produces no event at all, rather than one with NoSymbol.
    post(WM_KEYDOWN, 91);  // the left Windows key
    EXPECT_EQ(XPending(display), 0);
}

// Each message as X would tell it to a program that asked: a window that loses the keyboard, and
// one that is hidden or made an icon.
TEST_F(Windows, LosingTheKeyboardAndBeingHiddenAreTold) {
    const struct {
        UINT message;
        WPARAM wparam;
        int type;  ///< 0 for none
    } kCases[] = {
        {WM_KILLFOCUS, 0, FocusOut},
        {WM_SHOWWINDOW, false, UnmapNotify},
        {WM_SHOWWINDOW, true, 0},
        {WM_SIZE, SIZE_MINIMIZED, UnmapNotify},
    };
    // The first pass selects nothing and must stay silent for every message. The second selects
    // what both event types need.
    for (const i32 mask : {NoEventMask, FocusChangeMask | StructureNotifyMask}) {
        XSelectInput(display, window, mask);
        for (const auto& row : kCases) {
            SCOPED_TRACE(testing::Message() << "message " << row.message << ", mask " << mask);
            post(row.message, row.wparam);
            // All mask bits are asked for, so an extra event of another type would fail the test
            // too.
            const std::vector events = take(~0);
            if (row.type == 0 || mask == NoEventMask) {
                EXPECT_THAT(events, IsEmpty());
                continue;
            }
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].type, row.type);
            EXPECT_EQ(events[0].xany.window, window);
        }
    }
}

// The text is kept apart from the event and lasts for a limited number of later events. Press 0
// has had 999 others taken after it and lost its keysym, while press 900 has had only 99. The
// release of Q is older than all of them but was still queued, so it keeps its own.
TEST_F(Windows, AKeysTextLastsWhileItIsQueuedAndForAWhileAfter) {
    post(WM_KEYUP, 'Q');
    for (int i = 0; i < 1000; ++i) post(WM_KEYDOWN, 'A');
    const std::vector presses = take(KeyPressMask);
    EXPECT_EQ(XLookupKeysym(&presses.at(0).xkey, 0), NoSymbol);
    EXPECT_EQ(XLookupKeysym(&presses.at(900).xkey, 0), KeySym{'a'});
    EXPECT_EQ(XLookupKeysym(&take(KeyReleaseMask).at(0).xkey, 0), KeySym{'q'});
}

TEST_F(Windows, KeysymsHaveNames) {
    const std::pair<const char*, KeySym> kCases[] = {
        {"Page_Up", 0xFF55}, {"Delete", 0xFFFF}, {";", ';'}};
    for (const auto& [name, keysym] : kCases) {
        EXPECT_EQ(XStringToKeysym(name), keysym);
        EXPECT_STREQ(XKeysymToString(keysym), name);
    }
    // The names do not all work in both directions: "space" is understood but written as a blank,
    // and F35 has a name to write while "F1" is not understood.
    EXPECT_EQ(XStringToKeysym("space"), XK_space);
    EXPECT_STREQ(XKeysymToString(XK_space), " ");
    EXPECT_STREQ(XKeysymToString(0xFFE0), "F35");
    EXPECT_EQ(XKeysymToString(0xFFE1), nullptr);
    for (const char* name : {"", "F1", "return"}) EXPECT_EQ(XStringToKeysym(name), NoSymbol);
}

TEST_F(Windows, ButtonsAndMotionCarrySignedCoordinates) {
    const struct {
        UINT message;
        int type;
        unsigned button;
    } kCases[] = {
        {WM_LBUTTONDOWN, ButtonPress, 1},   {WM_LBUTTONUP, ButtonRelease, 1},
        {WM_MBUTTONDBLCLK, ButtonPress, 2}, {WM_MBUTTONUP, ButtonRelease, 2},
        {WM_RBUTTONDOWN, ButtonPress, 3},   {WM_RBUTTONUP, ButtonRelease, 3},
        {WM_MOUSEMOVE, MotionNotify, 0},
    };
    // The client point is converted up front to give the root coordinates expected in every event.
    POINT on_screen = {-5, 400};
    ClientToScreen(pxx::find_drawable(window)->hwnd, &on_screen);
    // The state must come from the held keys, because the messages below carry a wparam of 0.
    hold({VK_MBUTTON});
    for (const auto& c : kCases) {
        // MAKELPARAM keeps 16 bits of each coordinate, so -5 travels as 0xFFFB and would come out
        // as 65531 if read without its sign.
        post(c.message, 0, MAKELPARAM(-5, 400));
        XEvent event{};
        ASSERT_TRUE(XCheckTypedEvent(display, c.type, &event)) << c.message;
        // Motion is read through xbutton too. The two X structures agree up to the state, and the
        // motion's is_hint lies where the button is, hence the 0 in the last row.
        EXPECT_THAT(event.xbutton,
                    FieldsAre(c.type, testing::_, False, display, window, 1, None, testing::_, -5,
                              400, on_screen.x, on_screen.y, Button2Mask, c.button, True));
    }
}

TEST_F(Windows, TheWheelClicksOncePerNotch) {
    const struct {
        int delta;
        unsigned button, clicks;
    } kCases[] = {{120, 4, 1}, {200, 4, 1}, {360, 4, 3}, {-240, 5, 2}, {0, 5, 1}};
    POINT at = {7, 9};
    ClientToScreen(pxx::find_drawable(window)->hwnd, &at);
    for (const auto& c : kCases) {
        // Wheel messages carry screen coordinates, unlike the other mouse messages, so the event
        // has to convert them back to 7, 9.
        post(WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), MAKELPARAM(at.x, at.y));
        const std::vector events = take(ButtonPressMask | ButtonReleaseMask);
        // Each click is a press followed by its release.
        ASSERT_EQ(events.size(), 2 * c.clicks) << c.delta;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const XButtonEvent& e = events[i].xbutton;
            EXPECT_THAT(std::tie(e.type, e.button, e.x, e.y),
                        FieldsAre(i % 2 ? ButtonRelease : ButtonPress, c.button, 7, 9));
        }
    }
}

TEST_F(Windows, TheQueueHandsOutEventsInOrderUntilTheyAreDiscarded) {
    post(WM_MOUSEMOVE);
    // Brings the posted motion into the queue before XClearArea adds its Expose, which fixes their
    // order and their consecutive serials.
    XSync(display, False);
    XClearArea(display, window, 1, 2, 3, 4, True);
    post(WM_CLOSE);
    // The window has selected no events, yet the motion and the requested Expose are both queued.
    // The close message, posted but not yet fetched, counts as well.
    EXPECT_EQ(XPending(display), 3);

    XEvent peeked{}, first{}, second{};
    XPeekEvent(display, &peeked);
    XNextEvent(display, &first);
    XNextEvent(display, &second);
    EXPECT_EQ(first.type, MotionNotify);
    // Equal serials show that peeking left the event in place.
    EXPECT_EQ(first.xany.serial, peeked.xany.serial);
    EXPECT_THAT(second.xexpose,
                FieldsAre(Expose, first.xany.serial + 1, False, display, window, 1, 2, 3, 4, 0));
    XSync(display, True);
    EXPECT_EQ(XPending(display), 0);
}

TEST_F(Windows, AWaitLastsItsTimeUnlessThereIsAnEvent) {
    using namespace std::chrono;
    // The message may wake the wait but is no reason to return, so the remaining time has to be
    // waited out.
    post(WM_DESTROY);  // a message that is no event
    const auto start = steady_clock::now();
    // The time is in microseconds and deliberately not a whole number of milliseconds: rounding
    // down to 20 would end the wait too early.
    EXPECT_FALSE(PXXWaitEvent(display, 20'500));
    EXPECT_GE(steady_clock::now() - start, 20'500us);

    post(WM_CLOSE);
    // The limit is over half an hour, so the test ends promptly only if the queued event cuts the
    // wait short.
    EXPECT_TRUE(PXXWaitEvent(display, INT32_MAX));
}

}  // namespace
