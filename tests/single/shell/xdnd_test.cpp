/*
 * Plays the source of a drag and drop against the receiving class, without a second program.
 * Lambdas stand in for the X calls: three of them log a line in g_seen, and the property read
 * hands out g_offer. The test sends its events in protocol order and compares the whole log at the
 * end, so the order of the replies counts too.
 */
#include "single/shell/xdnd.h"

#include <gmock/gmock.h>

#include <cstring>

#include "tests/support/window/window.h"

namespace single {
namespace {

using testing::ElementsAre;

TEST(Xdnd, TakesTheFirstUriAndDecodesOnlyWholeEscapes) {
    // A decoded byte is final: %2541 gives %41, not A. A percent sign without two hex digits
    // behind it stays as it is.
    constexpr std::pair<const char*, const char*> kCases[] = {
        {"file:///tmp/a%20b.prg\nfile:///tmp/c", "/tmp/a b.prg"},
        {"/plain/%c3%A9\r\n", "/plain/\xC3\xA9"},
        {"/100%.d64%2", "/100%.d64%2"},
        {"/%zz%4g%%41%2541", "/%zz%4g%A%41"},
        {"", ""},
    };
    for (const auto& [list, path] : kCases) EXPECT_EQ(first_path(list), path);
}

constexpr Window kOurs = 7, kSource = 9;

/// What the source would see, a line for each call, and what it has to offer.
std::vector<std::string> g_seen;
const char* g_offer = nullptr;

std::string name_of(Display* display, Atom atom) {
    // Windows, times and flags come through here as well as atoms. The small numbers that the test
    // uses for them print as digits, and so does 4, the predefined atom for the type ATOM.
    if (atom < 100) return std::to_string(atom);
    char* name = XGetAtomName(display, atom);
    const std::string copy = name;
    XFree(name);
    return copy;
}

int record(Display* display, std::string line, std::initializer_list<Atom> words) {
    for (const Atom word : words) line.append(" ").append(name_of(display, word));
    g_seen.push_back(line);
    return 1;
}

// The lambdas capture nothing, so whatever they share with the test lives in the globals above.
constexpr XdndCalls kCalls{
    .change_property =
        [](Display* display, Window window, Atom property, Atom type, int, int, const u8* data,
           int) {
            return record(display, "set", {window, property, type, data[0]});
        },
    .send_event =
        [](Display* display, Window to, Bool, i32, XEvent* event) {
            const auto word = [&](int i) { return Atom(event->xclient.data.l[i]); };
            return record(
                display, "send",
                {to, event->xclient.message_type, word(0), word(1), word(2), word(3), word(4)});
        },
    .convert_selection =
        [](Display* display, Atom selection, Atom target, Atom property, Window window, Time time) {
            return record(display, "convert", {selection, target, property, window, time});
        },
    .get_window_property =
        [](Display*, Window, Atom, i32, i32, Bool, Atom, Atom*, int*, u32* length, u32*,
           u8** data) {
            *length = g_offer ? std::strlen(g_offer) : 0;
            *data = g_offer ? reinterpret_cast<u8*>(strdup(g_offer)) : nullptr;
            // A missing offer also reports success, with length 0 and null data. Otherwise the
            // data is a heap copy, because a caller of XGetWindowProperty has to release what it
            // gets.
            return Success;
        },
};

TEST(Xdnd, AnswersASourceFromEnterToFinish) {
    Display* display = test::window().surface.dpy;
    Xdnd xdnd(display, kOurs, kCalls);
    for (const char* type : {"XdndEnter", "XdndPosition", "WM_PROTOCOLS", "XdndDrop"}) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.message_type = XInternAtom(display, type, False);
        // Word 0 is the source's window. In a drop, word 2 is the time, which comes back as the 42
        // of the convert line.
        event.xclient.data = {.l = {kSource, 0, 42}};
        EXPECT_EQ(xdnd.handle(event), std::nullopt) << type;
    }
    // g_offer is still null here. No path can come of it, yet the source must be told that the
    // drop is finished.
    XEvent arrival{};
    arrival.type = SelectionNotify;
    EXPECT_EQ(xdnd.handle(arrival), std::nullopt);
    g_offer = "file:///tmp/a%20b.prg\r\n";
    EXPECT_EQ(xdnd.handle(arrival), "/tmp/a b.prg");

    // The enter and WM_PROTOCOLS messages leave no line of their own.
    EXPECT_THAT(g_seen,
                ElementsAre("set 7 XdndAware 4 5", "send 9 XdndStatus 7 1 0 0 XdndActionCopy",
                            "convert XdndSelection text/uri-list XdndSelection 7 42",
                            "send 9 XdndFinished 7 1 XdndActionCopy 0 0",
                            "send 9 XdndFinished 7 1 XdndActionCopy 0 0"));
}

}  // namespace
}  // namespace single
