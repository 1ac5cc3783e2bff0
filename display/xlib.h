// The Xlib interface that all programs draw and read input through.
//
// There is one display with one screen, and a pixel is 0x00RRGGBB. Drawing goes to a back buffer
// and reaches the desktop at XFlush. Identifiers and Xlib's "long" fields are 32 bits wide on every
// system. Calls return nonzero for success, creators 0 or null for failure, and a call on an
// identifier that names nothing does nothing. Selections, properties and events sent to other
// clients are accepted and have no effect.
//
// No drawable or image has a side above PXXMaxSide: a window that the desktop makes larger has no
// back buffer, and reads as 0 by 0 until it is smaller again. A negative size draws nothing, and a
// figure's edges are held within 131072 pixels of the origin.
#pragma once

#include "display/constants.h"
#include "display/records.h"

inline constexpr int PXXMaxSide = 16384;

// The display and its screen

/// Null when there should be a desktop and it cannot be reached.
Display* XOpenDisplay(const char* name);
int XCloseDisplay(Display* display);
int XFlush(Display* display);
int XSync(Display* display, Bool discard);
u32 XNextRequest(Display* display);
void XLockDisplay(Display* display);
void XUnlockDisplay(Display* display);

int PXXDefaultScreen(Display* display);
Window PXXRootWindow(Display* display, int screen);
u32 PXXBlackPixel(Display* display, int screen);
u32 PXXWhitePixel(Display* display, int screen);
int PXXDefaultDepth(Display* display, int screen);
Visual* PXXDefaultVisual(Display* display, int screen);
GC PXXDefaultGC(Display* display, int screen);
Colormap PXXDefaultColormap(Display* display, int screen);
int PXXDisplayWidth(Display* display, int screen);
int PXXDisplayHeight(Display* display, int screen);

/// False where windows exist only off-screen: nobody sees them and no input will come.
Bool PXXHasDesktop(Display* display);
/// Once the display is open, Ctrl-C, SIGTERM and SIGHUP arrive as a request to close the window.
/// This brings that moment forward: the request then waits for the display, and a file that is
/// being opened, read or written meanwhile gives up.
void PXXCatchQuitRequests();

Atom XInternAtom(Display* display, const char* name, Bool only_if_exists);
char* XGetAtomName(Display* display, Atom atom);

// Windows and pixmaps

Window XCreateSimpleWindow(Display* display, Window parent, int x, int y, unsigned width,
                           unsigned height, unsigned border_width, u32 border, u32 background);
int XDestroyWindow(Display* display, Window window);
int XMapWindow(Display* display, Window window);
int XUnmapWindow(Display* display, Window window);
int XStoreName(Display* display, Window window, const char* title);
int XSelectInput(Display* display, Window window, i32 mask);
Status XSetWMProtocols(Display* display, Window window, const Atom* protocols, int count);
Status XGetWindowAttributes(Display* display, Window window, XWindowAttributes* attributes);
Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                    unsigned* width, unsigned* height, unsigned* border_width, unsigned* depth);
int XResizeWindow(Display* display, Window window, unsigned width, unsigned height);
int XMoveWindow(Display* display, Window window, int x, int y);
int XMoveResizeWindow(Display* display, Window window, int x, int y, unsigned width,
                      unsigned height);
int XRaiseWindow(Display* display, Window window);
int XSetWindowBackground(Display* display, Window window, u32 pixel);
int XSetInputFocus(Display* display, Window window, int revert_to, Time time);
int XGetInputFocus(Display* display, Window* focus, int* revert_to);

Pixmap XCreatePixmap(Display* display, Drawable drawable, unsigned width, unsigned height,
                     unsigned depth);
Pixmap XCreateBitmapFromData(Display* display, Drawable drawable, const char* data, unsigned width,
                             unsigned height);
int XFreePixmap(Display* display, Pixmap pixmap);

// Events and the keyboard

int XPending(Display* display);
int XNextEvent(Display* display, XEvent* event);
int XPeekEvent(Display* display, XEvent* event);
Bool XCheckMaskEvent(Display* display, i32 mask, XEvent* event);
Bool XCheckTypedEvent(Display* display, int type, XEvent* event);

/// Sleeps until an event is queued (true) or the time has passed (false).
Bool PXXWaitEvent(Display* display, int microseconds);

int XLookupString(const XKeyEvent* event, char* buffer, int length, KeySym* keysym, void* status);
KeySym XLookupKeysym(const XKeyEvent* event, int index);
KeySym XStringToKeysym(const char* name);
const char* XKeysymToString(KeySym keysym);

// Graphics contexts

GC XCreateGC(Display* display, Drawable drawable, u32 mask, const XGCValues* values);
int XChangeGC(Display* display, GC gc, u32 mask, const XGCValues* values);
int XFreeGC(Display* display, GC gc);
int XSetForeground(Display* display, GC gc, u32 pixel);
int XSetBackground(Display* display, GC gc, u32 pixel);
int XSetFont(Display* display, GC gc, Font font);
int XSetFunction(Display* display, GC gc, int function);
int XSetLineAttributes(Display* display, GC gc, unsigned width, int style, int cap, int join);
int XSetClipMask(Display* display, GC gc, Pixmap mask);
int XSetClipOrigin(Display* display, GC gc, int x, int y);
int XSetClipRectangles(Display* display, GC gc, int x, int y, const XRectangle* rectangles,
                       int count, int ordering);

// Drawing. Angles are in 64ths of a degree, counter-clockwise from three o'clock. Outlines and
// arcs, filled ones too, span one pixel more than their width and height.

int XDrawPoint(Display* display, Drawable drawable, GC gc, int x, int y);
int XDrawPoints(Display* display, Drawable drawable, GC gc, const XPoint* points, int count,
                int mode);
int XDrawLine(Display* display, Drawable drawable, GC gc, int x1, int y1, int x2, int y2);
int XDrawLines(Display* display, Drawable drawable, GC gc, const XPoint* points, int count,
               int mode);
int XDrawSegments(Display* display, Drawable drawable, GC gc, const XSegment* segments, int count);
int XDrawRectangle(Display* display, Drawable drawable, GC gc, int x, int y, unsigned width,
                   unsigned height);
int XDrawRectangles(Display* display, Drawable drawable, GC gc, const XRectangle* rectangles,
                    int count);
int XFillRectangle(Display* display, Drawable drawable, GC gc, int x, int y, unsigned width,
                   unsigned height);
int XFillRectangles(Display* display, Drawable drawable, GC gc, const XRectangle* rectangles,
                    int count);
int XDrawArc(Display* display, Drawable drawable, GC gc, int x, int y, unsigned width,
             unsigned height, int angle1, int angle2);
int XDrawArcs(Display* display, Drawable drawable, GC gc, const XArc* arcs, int count);
int XFillArc(Display* display, Drawable drawable, GC gc, int x, int y, unsigned width,
             unsigned height, int angle1, int angle2);
int XFillArcs(Display* display, Drawable drawable, GC gc, const XArc* arcs, int count);
int XFillPolygon(Display* display, Drawable drawable, GC gc, const XPoint* points, int count,
                 int shape, int mode);
int XCopyArea(Display* display, Drawable source, Drawable destination, GC gc, int source_x,
              int source_y, unsigned width, unsigned height, int x, int y);
int XDrawString(Display* display, Drawable drawable, GC gc, int x, int y, const char* text,
                int length);
int XDrawImageString(Display* display, Drawable drawable, GC gc, int x, int y, const char* text,
                     int length);
int XClearArea(Display* display, Drawable drawable, int x, int y, unsigned width, unsigned height,
               Bool exposures);
int XClearWindow(Display* display, Window window);

// Fonts and colours

XFontStruct* XLoadQueryFont(Display* display, const char* name);
int XFreeFont(Display* display, XFontStruct* font);
int XTextWidth(const XFontStruct* font, const char* text, int length);

Status XAllocColor(Display* display, Colormap colormap, XColor* color);
int XQueryColor(Display* display, Colormap colormap, XColor* color);
Status XAllocNamedColor(Display* display, Colormap colormap, const char* name, XColor* screen,
                        XColor* exact);

// Images. XDestroyImage frees the data too: set it to null first unless it came from malloc.

XImage* XCreateImage(Display* display, Visual* visual, unsigned depth, int format, int offset,
                     char* data, unsigned width, unsigned height, int bitmap_pad,
                     int bytes_per_line);
int XDestroyImage(XImage* image);
u32 XGetPixel(const XImage* image, int x, int y);
int XPutPixel(XImage* image, int x, int y, u32 pixel);
XImage* XGetImage(Display* display, Drawable drawable, int x, int y, unsigned width,
                  unsigned height, u32 plane_mask, int format);
int XPutImage(Display* display, Drawable drawable, GC gc, const XImage* image, int source_x,
              int source_y, int x, int y, unsigned width, unsigned height);

// Regions: plain lists of rectangles

Region XCreateRegion();
int XDestroyRegion(Region region);
int XUnionRectWithRegion(const XRectangle* rectangle, Region source, Region destination);
int XSetRegion(Display* display, GC gc, Region region);

// Calls without effect

Status XSendEvent(Display* display, Window window, Bool propagate, i32 mask, XEvent* event);
int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                    const u8* data, int count);
int XGetWindowProperty(Display* display, Window window, Atom property, i32 offset, i32 length,
                       Bool remove, Atom type, Atom* actual_type, int* actual_format, u32* count,
                       u32* bytes_after, u8** data);
int XConvertSelection(Display* display, Atom selection, Atom target, Atom property,
                      Window requestor, Time time);
Status XInitThreads();
XErrorHandler XSetErrorHandler(XErrorHandler handler);
int XGetErrorText(Display* display, int code, char* buffer, int length);
Bool XQueryExtension(Display* display, const char* name, int* opcode, int* event, int* error);
void XSetWMNormalHints(Display* display, Window window, XSizeHints* hints);
int XFree(void* data);

// Child processes, by process id and the system's handle

void px_win32_register_child(int pid, void* handle);
/// The pid once the child has ended, 0 while it runs, -1 for a stranger.
int px_win32_child_exited(int pid, int* status);
int px_win32_kill_child(int pid);
