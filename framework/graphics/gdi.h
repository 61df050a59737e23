// SPDX-License-Identifier: MIT
#pragma once

#include "base/int_types.h"

// The handle-level drawing vocabulary that the diagram and our windows draw in: device
// contexts, pens, brushes, fonts and bitmaps known by handle, drawn through free
// functions. Failures come back as null handles or false, never as exceptions.
//
// Where it differs from the Windows GDI of the same names:
// - DrawTextW draws black on a transparent background (there is no SetTextColor or
//   SetBkMode) and knows only DT_CENTER and DT_NOCLIP.
// - LineTo draws its end point too; lines that are neither horizontal nor vertical, and
//   ellipses, are drawn smooth (antialiased).
// - Only solid pens, PatBlt with WHITENESS or BLACKNESS and BitBlt with SRCCOPY; no stock
//   objects. A font takes only the height, weight, italic, underline, strike-out and
//   face of its LOGFONTW.
// - On a scaled screen a compatible bitmap has several device pixels to each logical one.

using COLORREF = DWORD; // 0x00BBGGRR

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF cr) { return static_cast<BYTE>(cr & 0xFF); }
constexpr BYTE GetGValue(COLORREF cr) { return static_cast<BYTE>((cr >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF cr) { return static_cast<BYTE>((cr >> 16) & 0xFF); }

struct POINT
{
    LONG x = 0;
    LONG y = 0;
};

struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTW
{
    LONG lfHeight; // > 0: cell (line) height, < 0: character height, 0: default size
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight; // 0 default, 100 to 900
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    wchar_t lfFaceName[LF_FACESIZE];
};

inline constexpr int PS_SOLID = 0;

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD WHITENESS = 0x00FF0062;
inline constexpr DWORD BLACKNESS = 0x00000042;

inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_NOCLIP = 0x0100;

// Every drawing object; the kinds below derive from it, so that any of their handles
// passes where a plain object handle is asked for. Their contents stay in the layer.
struct GdiObject
{
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

protected:
    GdiObject() = default;
    virtual ~GdiObject() = default;

private:
    int m_nSelections = 0; // device contexts that hold it selected
    bool m_bDefault = false; // a device context's default object, never deleted
    friend struct GdiAccess;
};
struct GdiPen : GdiObject
{
};
struct GdiBrush : GdiObject
{
};
struct GdiFont : GdiObject
{
};
struct GdiBitmap : GdiObject
{
};
struct GdiDevice;

using HGDIOBJ = GdiObject*;
using HPEN = GdiPen*;
using HBRUSH = GdiBrush*;
using HFONT = GdiFont*;
using HBITMAP = GdiBitmap*;
using HDC = GdiDevice*;

// Width 0 and 1 draw one pixel wide. Only PS_SOLID is known; another style gives null.
HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HFONT CreateFontIndirectW(const LOGFONTW* pLogFont);
// A bitmap with the pixel format of hdc (of the screen when hdc is null), nWidth x
// nHeight in hdc's logical pixels and with as many device pixels to each as hdc has.
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
// Deleting an object that is still selected into a device context fails (false) and
// leaves it alive; the default objects of a device context are never deleted.
bool DeleteObject(HGDIOBJ hObject);

// A memory device context; it holds a 1 x 1 default bitmap until one is selected.
HDC CreateCompatibleDC(HDC hdc);
bool DeleteDC(HDC hdc);

// Selects a pen, brush, font or bitmap and returns the one of the same kind it replaces
// (null on failure: null handle, no device, a bitmap into a non-memory device, or a
// bitmap already selected elsewhere). A fresh device context holds default objects: a
// one-pixel black pen, a white brush, the toolkit's normal font, a 1 x 1 bitmap.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);

bool MoveToEx(HDC hdc, int x, int y, POINT* pPrevious);
// Draws from the current position to (x, y), which becomes the current position.
// Horizontal and vertical lines cover whole pixels, end points included: a pen of width
// w covers w pixels across, starting w / 2 before the line (1: the line's own column,
// 2: one to its left and its own, 4: two to its left, its own and one to its right).
// Other lines are drawn smooth.
bool LineTo(HDC hdc, int x, int y);
// Outlined with the selected pen, filled with the selected brush; may be smooth.
bool Ellipse(HDC hdc, int nLeft, int nTop, int nRight, int nBottom);
// WHITENESS and BLACKNESS only.
bool PatBlt(HDC hdc, int x, int y, int nWidth, int nHeight, DWORD dwRop);
// SRCCOPY only: copies exactly the rectangle, touching nothing else of the target.
bool BitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc, DWORD dwRop);
// Black text in the selected font, top-left in the rectangle or centred across it
// (DT_CENTER), clipped to it unless DT_NOCLIP. nCount -1: up to the terminating null.
// Returns the height of the text drawn, 0 on failure.
int DrawTextW(HDC hdc, const wchar_t* pszText, int nCount, RECT* pRect, UINT nFormat);
