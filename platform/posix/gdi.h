// The drawing calls, done in software.
//
// Every bitmap is a top-down section of 32-bit pixels. Polygons fill by the even-odd rule, arcs run
// counter-clockwise, and text is transparent and stands on its baseline. Coordinates are expected
// to stay within 27 bits, as on Windows. A window's context takes BitBlt and nothing else.
#pragma once

#include "platform/posix/types.h"

/// 0x00BBGGRR
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) { return blue << 16 | green << 8 | red; }

// Contexts and objects

inline constexpr int NULL_BRUSH = 5;
inline constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOP = 11, R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;

HDC CreateCompatibleDC(HDC like);
BOOL DeleteDC(HDC dc);
HGDIOBJ GetStockObject(int which);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int SetROP2(HDC dc, int mix);

/// Nothing is ever pending: a call has drawn when it returns.
inline BOOL GdiFlush() { return true; }

// Bitmaps

inline constexpr DWORD BI_RGB = 0, DIB_RGB_COLORS = 0, SRCCOPY = 0xCC0020;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth, biHeight;
    WORD biPlanes, biBitCount;
    DWORD biCompression;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD operation);

// Pens and brushes

inline constexpr DWORD PS_SOLID = 0, PS_DASH = 1, PS_STYLE_MASK = 0xF, PS_GEOMETRIC = 0x10000;
inline constexpr DWORD PS_ENDCAP_ROUND = 0, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200;
inline constexpr DWORD PS_JOIN_ROUND = 0, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000;
inline constexpr DWORD PS_ENDCAP_MASK = 0xF00, PS_JOIN_MASK = 0xF000;
inline constexpr UINT BS_SOLID = 0;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    std::uintptr_t lbHatch;
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD dash_count,
                  const DWORD* dashes);
HBRUSH CreateSolidBrush(COLORREF color);

// Regions

inline constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
    DWORD dwSize, iType, nCount, nRgnSize;
    RECT rcBound;
};

/// The header's `nCount` rectangles follow it.
struct RGNDATA {
    RGNDATAHEADER rdh;
};

HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
int SelectClipRgn(HDC dc, HRGN region);

// Shapes. A thin line leaves out its last pixel. An arc lies between the rays from the centre of
// its box through two points, and is the whole ellipse when they are one ray.

int FillRect(HDC dc, const RECT* area, HBRUSH brush);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

// Text

inline constexpr int FW_NORMAL = 400, FW_BOLD = 700;
inline constexpr DWORD DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLEARTYPE_QUALITY = 5;
inline constexpr DWORD FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_SWISS = 0x20, FF_MODERN = 0x30;
inline constexpr int TRANSPARENT = 1;
inline constexpr UINT TA_BASELINE = 24;

struct TEXTMETRICW {
    LONG tmAscent, tmDescent, tmAveCharWidth, tmMaxCharWidth;
};

/// `height` is the character height, negated. A missing face gives way to one of the same pitch.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD character_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const wchar_t* face);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size);
COLORREF SetTextColor(HDC dc, COLORREF color);
BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length);

inline int SetBkMode(HDC, int) { return TRANSPARENT; }
inline UINT SetTextAlign(HDC, UINT) { return TA_BASELINE; }
