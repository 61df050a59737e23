// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi.h"

#include <string>
#include <tuple>

// What a drawing backend implements: the layer keeps the handles, selections and
// current position, a backend draws. The window's backend draws through the window
// toolkit, the file backend through cairo; the diagram sees neither.

// A pen, brush or font as the layer keeps it: a description each backend realizes.
struct SPenDescription
{
    int nWidth = 1; // at least 1
    COLORREF crColor = 0;
};

struct SFontDescription
{
    std::wstring strFace; // empty: the toolkit's normal face
    LONG nHeight = 0;     // as LOGFONTW's lfHeight: > 0 line height, < 0 character height, 0 normal size
    LONG nWeight = FW_NORMAL;
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrikeOut = false;

    friend bool operator<(const SFontDescription& a, const SFontDescription& b)
    {
        return std::tie(a.strFace, a.nHeight, a.nWeight, a.bItalic, a.bUnderline, a.bStrikeOut) <
               std::tie(b.strFace, b.nHeight, b.nWeight, b.bItalic, b.bUnderline, b.bStrikeOut);
    }
};

struct PenImpl final : GdiPen
{
    explicit PenImpl(const SPenDescription& pen) : description(pen) {}
    SPenDescription description;
};

struct BrushImpl final : GdiBrush
{
    explicit BrushImpl(COLORREF cr) : crColor(cr) {}
    COLORREF crColor;
};

struct FontImpl final : GdiFont
{
    explicit FontImpl(const SFontDescription& font) : description(font) {}
    SFontDescription description;
};

// A backend's bitmap; the default bitmap of a memory device is none of a backend's.
struct BitmapImpl : GdiBitmap
{
};

struct GdiDevice
{
    GdiDevice() = default;
    GdiDevice(const GdiDevice&) = delete;
    GdiDevice& operator=(const GdiDevice&) = delete;
    virtual ~GdiDevice() = default;

    // Selected objects, kept by the layer; pBitmap is null on a device that is not a memory one.
    PenImpl* pPen = nullptr;
    BrushImpl* pBrush = nullptr;
    FontImpl* pFont = nullptr;
    BitmapImpl* pBitmap = nullptr;
    POINT ptCurrent;

    virtual bool IsMemory() const = 0;
    virtual bool CanDraw() const = 0;
    // Makes pNew (a bitmap of this backend, or the default bitmap for none) the target.
    virtual bool UseBitmap(BitmapImpl* pNew) = 0;
    // Exactly the pixels of the rectangle, in one colour.
    virtual void Fill(int x, int y, int nWidth, int nHeight, COLORREF crColor) = 0;
    // A smooth line of the pen, end point included.
    virtual void Line(POINT ptFrom, POINT ptTo, const SPenDescription& pen) = 0;
    virtual void Ellipse(int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen, COLORREF crFill) = 0;
    // Black text of the font from the rectangle's top-left, or centred across it, clipped to
    // it when bClip. Returns the text's height.
    virtual int Text(const std::wstring& strText, const RECT& rc, bool bCentre, bool bClip,
                     const SFontDescription& font) = 0;
    // Copies from a device of the same backend; false for another backend's.
    virtual bool CopyFrom(int x, int y, int nWidth, int nHeight, GdiDevice& source, int xSrc, int ySrc) = 0;
    virtual GdiDevice* NewCompatibleDevice() = 0;
    virtual BitmapImpl* NewCompatibleBitmap(int nWidth, int nHeight) = 0;
};

// For backends: makes a device known to the layer with the default objects selected.
HDC AdoptDevice(GdiDevice* pDevice);
// The default bitmap: a fresh memory device holds it, and selecting it stands for none.
BitmapImpl* DefaultBitmap();
// Counts a bitmap a backend made for the test's count of live objects.
BitmapImpl* CountedBitmap(BitmapImpl* pBitmap);

// Where a device context made without one (CreateCompatibleDC(nullptr)) comes from: the
// window toolkit's screen when the program has a window backend, else the file backend.
// A backend registers itself once; the higher priority wins.
using ScreenDeviceFactory = GdiDevice* (*)();
void RegisterScreenDevices(ScreenDeviceFactory pfnFactory, int nPriority);
