// The records that cross the Xlib interface.
#pragma once

#include "base/types.h"

using Bool = int;
using Status = int;
using XID = u32;
using Drawable = XID;
using Window = XID;
using Pixmap = XID;
using Font = XID;
using Colormap = XID;
using KeySym = u32;
using Atom = u32;
using Time = u32;

using Display = struct _XDisplay;
using GC = struct _XGC*;
// Used only through pointers here, so the declaration is enough.
struct XSizeHints;
struct XErrorEvent;
using XErrorHandler = int (*)(Display*, XErrorEvent*);

struct Visual {
    u32 visualid;
    int c_class;
    u32 red_mask, green_mask, blue_mask;
    int bits_per_rgb;
    int map_entries;
};

struct XWindowAttributes {
    int x, y, width, height;
    int border_width;
    int depth;
    Visual* visual;
    Window root;
    int c_class;
    int bit_gravity, win_gravity;
    int backing_store;
    u32 backing_planes, backing_pixel;
    Bool save_under;
    Colormap colormap;
    Bool map_installed;
    int map_state;
    i32 all_event_masks, your_event_mask, do_not_propagate_mask;
    Bool override_redirect;
};

// Drawing

struct XPoint {
    i16 x, y;
};

struct XSegment {
    i16 x1, y1, x2, y2;
};

// The far edge may not fit the record's own types: x = 32767 with width 65535 ends at 98302. Add
// them in a wider type.
struct XRectangle {
    i16 x, y;
    u16 width, height;
};

struct XArc {
    i16 x, y;
    u16 width, height;
    // In 64ths of a degree, as X has it: 5760 is a quarter turn and 23040 a full circle. The
    // second angle is the extent from the first, not an end position.
    i16 angle1, angle2;
};

// `count` never exceeds `capacity`, and the array comes from realloc, so it must be released with
// free. All zeros is a valid empty region.
struct _XRegion {
    XRectangle* rectangles;
    int count;
    int capacity;
};
using Region = _XRegion*;

/// The values that a graphics context of this layer has.
struct XGCValues {
    int function;
    u32 foreground, background;
    int line_width, line_style, cap_style, join_style;
    int arc_mode;
    Font font;
    int clip_x_origin, clip_y_origin;
    Pixmap clip_mask;
};

struct XColor {
    u32 pixel;
    u16 red, green, blue;
    u8 flags;
    u8 pad;
};

// The bearings are measured from the origin to the edges of the ink, while `width` is the advance
// to the next character. With bearings of -1 and 9 the ink is 10 wide, even if the advance is only
// 8.
struct XCharStruct {
    int lbearing, rbearing, width, ascent, descent, attributes;
};

struct XFontStruct {
    Font fid;
    unsigned direction;
    unsigned min_char_or_byte2, max_char_or_byte2;
    unsigned min_byte1, max_byte1;
    Bool all_chars_exist;
    unsigned default_char;
    int n_properties;
    void* properties;
    XCharStruct min_bounds, max_bounds;
    XCharStruct* per_char;
    int ascent, descent;
};

/// One bit per pixel at depth 1, else one 0x00RRGGBB word.
struct XImage {
    int width, height;
    int xoffset;
    int format;
    char* data;
    int byte_order;
    int bitmap_unit, bitmap_bit_order, bitmap_pad;
    int depth;
    // The step from one row to the next, padding included: ten pixels at one bit each take 4 bytes
    // when rows are padded to 32 bits.
    int bytes_per_line;
    int bits_per_pixel;
    u32 red_mask, green_mask, blue_mask;
    void* obdata;
    struct {
    } f;  ///< no function table: the image calls are plain calls
};

// Events

/// What every event begins with.
#define PXX_EVENT_HEAD \
    int type;          \
    u32 serial;        \
    Bool send_event;   \
    Display* display

/// Where the pointer was, in key, button and motion events.
#define PXX_EVENT_POINTER           \
    Window window, root, subwindow; \
    Time time;                      \
    int x, y, x_root, y_root;       \
    unsigned state

// Matches the start of the other records, so the type and serial can be read before the kind of
// event is known. In unmap and configure events `window` here overlaps their `event` member.
struct XAnyEvent {
    PXX_EVENT_HEAD;
    Window window;
};

struct XKeyEvent {
    PXX_EVENT_HEAD;
    PXX_EVENT_POINTER;
    // The window procedure puts the Windows virtual key here, not a hardware code.
    unsigned keycode;
    Bool same_screen;
};

struct XButtonEvent {
    PXX_EVENT_HEAD;
    PXX_EVENT_POINTER;
    unsigned button;
    Bool same_screen;
};

struct XMotionEvent {
    PXX_EVENT_HEAD;
    PXX_EVENT_POINTER;
    char is_hint;
    Bool same_screen;
};

struct XExposeEvent {
    PXX_EVENT_HEAD;
    Window window;
    int x, y, width, height;
    // In X, the number of expose events still to follow in the same batch; zero marks the last.
    int count;
};

struct XFocusChangeEvent {
    PXX_EVENT_HEAD;
    Window window;
    int mode, detail;
};

struct XUnmapEvent {
    PXX_EVENT_HEAD;
    Window event, window;
    Bool from_configure;
};

struct XConfigureEvent {
    PXX_EVENT_HEAD;
    Window event, window;
    int x, y, width, height;
    int border_width;
    Window above;
    Bool override_redirect;
};

struct XClientMessageEvent {
    PXX_EVENT_HEAD;
    Window window;
    Atom message_type;
    int format;
    // `format` (8, 16 or 32) tells which view applies. All three cover the same 20 bytes.
    union {
        i32 l[5];
        i16 s[10];
        char b[20];
    } data;
};

#undef PXX_EVENT_HEAD
#undef PXX_EVENT_POINTER

union XEvent {
    i32 pad[24];  // first, so that XEvent{} clears all of it
    int type;
    XAnyEvent xany;
    XKeyEvent xkey;
    XButtonEvent xbutton;
    XMotionEvent xmotion;
    XExposeEvent xexpose;
    XFocusChangeEvent xfocus;
    XUnmapEvent xunmap;
    XConfigureEvent xconfigure;
    XClientMessageEvent xclient;
};
// The padding of 24 words sets the size. A record that outgrew it would fail here, rather than
// have a tail that XEvent{} does not clear.
static_assert(sizeof(XEvent) == 96);
