// The numbers of the X protocol that the display layer understands.
#pragma once

#include "base/types.h"

inline constexpr int False = 0, True = 1;
inline constexpr int Success = 0;
inline constexpr u32 None = 0;
inline constexpr u32 CurrentTime = 0;
inline constexpr u32 AllPlanes = 0xFFFFFFFF;

// Event types. SelectionNotify is never delivered.
inline constexpr int KeyPress = 2, KeyRelease = 3, ButtonPress = 4, ButtonRelease = 5;
// These numbers name one event each and are not bits; the masks below select events and use
// numbers of their own. KeyPress is 2, for example, but its mask is 0x1.
inline constexpr int MotionNotify = 6, FocusIn = 9, FocusOut = 10, Expose = 12;
inline constexpr int UnmapNotify = 18, ConfigureNotify = 22;
inline constexpr int SelectionNotify = 31, ClientMessage = 33;

// Event masks
inline constexpr i32 NoEventMask = 0;
inline constexpr i32 KeyPressMask = 0x1, KeyReleaseMask = 0x2;
inline constexpr i32 ButtonPressMask = 0x4, ButtonReleaseMask = 0x8, PointerMotionMask = 0x40;
// StructureNotifyMask covers both UnmapNotify and ConfigureNotify.
inline constexpr i32 ExposureMask = 0x8000, StructureNotifyMask = 0x20000;
inline constexpr i32 SubstructureNotifyMask = 0x80000, SubstructureRedirectMask = 0x100000;
inline constexpr i32 FocusChangeMask = 0x200000;

// How and where the focus went
inline constexpr int NotifyNormal = 0, NotifyNonlinear = 3;

// Key and button state
inline constexpr unsigned ShiftMask = 0x1, LockMask = 0x2, ControlMask = 0x4, Mod1Mask = 0x8;
// Button n has the bit 0x80 << n, so button 3 gives 0x400.
inline constexpr unsigned Button1Mask = 0x100, Button2Mask = 0x200, Button3Mask = 0x400;
// By X convention buttons 4 and 5 are the turns of the wheel.
inline constexpr unsigned Button1 = 1, Button2 = 2, Button3 = 3, Button4 = 4, Button5 = 5;

// Keysyms
inline constexpr u32 NoSymbol = 0;
// A printable Latin-1 character is its own keysym, while Return and Escape are their ASCII codes
// 0x0D and 0x1B plus 0xFF00.
inline constexpr u32 XK_space = 0x20, XK_Return = 0xFF0D, XK_Escape = 0xFF1B;

// Windows and properties
inline constexpr int TrueColor = 4;
inline constexpr int InputOutput = 1;
inline constexpr int IsUnmapped = 0, IsViewable = 2;
inline constexpr int RevertToParent = 2;
inline constexpr int PropModeReplace = 0;
inline constexpr u32 AnyPropertyType = 0, XA_ATOM = 4;

// Graphics context values
inline constexpr int GXclear = 0, GXcopy = 3, GXnoop = 5, GXxor = 6, GXinvert = 10, GXset = 15;
inline constexpr int LineSolid = 0, LineOnOffDash = 1, LineDoubleDash = 2;
inline constexpr int CapNotLast = 0, CapButt = 1, CapRound = 2, CapProjecting = 3;
inline constexpr int JoinMiter = 0, JoinRound = 1, JoinBevel = 2;
inline constexpr int ArcChord = 0, ArcPieSlice = 1;

// Which fields of an XGCValues count
inline constexpr u32 GCFunction = 0x1, GCForeground = 0x4, GCBackground = 0x8;
// Bits to be combined with |. A field whose bit is absent is not to be read, as the caller may
// have left it unset.
inline constexpr u32 GCLineWidth = 0x10, GCLineStyle = 0x20, GCCapStyle = 0x40, GCJoinStyle = 0x80;
inline constexpr u32 GCFont = 0x4000, GCArcMode = 0x400000;
inline constexpr u32 GCClipXOrigin = 0x20000, GCClipYOrigin = 0x40000, GCClipMask = 0x80000;

// Lists of points and rectangles
inline constexpr int CoordModeOrigin = 0, CoordModePrevious = 1;
// Complex makes no promise about a polygon's shape, nor Unsorted about the order of rectangles, so
// both are right for any list.
inline constexpr int Complex = 0;
inline constexpr int Unsorted = 0;

// Colours and images
inline constexpr u8 DoRed = 1, DoGreen = 2, DoBlue = 4;
inline constexpr int ZPixmap = 2;
// The lowest byte comes first in memory, so the pixel 0xFFA500 is stored as 00 A5 FF 00, blue
// before red.
inline constexpr int LSBFirst = 0;
