// SPDX-License-Identifier: MIT
#include "graphics/gdi.h"

#include "graphics/gdi_device.h"
#include "graphics/gdi_testing.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>

struct GdiAccess
{
    static int& Selections(GdiObject* pObject) { return pObject->m_nSelections; }
    static bool IsDefault(const GdiObject* pObject) { return pObject->m_bDefault; }
    static void MarkDefault(GdiObject* pObject) { pObject->m_bDefault = true; }
    static void Destroy(GdiObject* pObject) { delete pObject; }
};

namespace
{

// Shared by every device context; kept for the life of the process.
struct DefaultObjects
{
    PenImpl pen{SPenDescription{1, RGB(0, 0, 0)}};
    BrushImpl brush{RGB(255, 255, 255)};
    FontImpl font{SFontDescription{}};
    BitmapImpl bitmap;
};

DefaultObjects& Defaults()
{
    static DefaultObjects* pDefaults = []
    {
        auto* p = new DefaultObjects;
        GdiAccess::MarkDefault(&p->pen);
        GdiAccess::MarkDefault(&p->brush);
        GdiAccess::MarkDefault(&p->font);
        GdiAccess::MarkDefault(&p->bitmap);
        return p;
    }();
    return *pDefaults;
}

int g_nLiveObjects = 0;

template <class T>
T* Counted(T* pObject)
{
    ++g_nLiveObjects;
    return pObject;
}

void Deselect(GdiObject* pObject)
{
    if (pObject)
        --GdiAccess::Selections(pObject);
}

ScreenDeviceFactory g_pfnScreenDevices = nullptr;
int g_nScreenPriority = 0;

} // namespace

HDC AdoptDevice(GdiDevice* pDevice)
{
    if (!pDevice)
        return nullptr;
    DefaultObjects& defaults = Defaults();
    pDevice->pPen = &defaults.pen;
    pDevice->pBrush = &defaults.brush;
    pDevice->pFont = &defaults.font;
    pDevice->pBitmap = pDevice->IsMemory() ? &defaults.bitmap : nullptr;
    for (GdiObject* pObject :
         std::initializer_list<GdiObject*>{pDevice->pPen, pDevice->pBrush, pDevice->pFont, pDevice->pBitmap})
        if (pObject)
            ++GdiAccess::Selections(pObject);
    return pDevice;
}

BitmapImpl* DefaultBitmap()
{
    return &Defaults().bitmap;
}

BitmapImpl* CountedBitmap(BitmapImpl* pBitmap)
{
    return pBitmap ? Counted(pBitmap) : nullptr;
}

void RegisterScreenDevices(ScreenDeviceFactory pfnFactory, int nPriority)
{
    if (!g_pfnScreenDevices || nPriority > g_nScreenPriority)
    {
        g_pfnScreenDevices = pfnFactory;
        g_nScreenPriority = nPriority;
    }
}

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor)
{
    if (nStyle != PS_SOLID || nWidth < 0)
        return nullptr;
    return Counted(new PenImpl(SPenDescription{std::max(nWidth, 1), crColor}));
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    return Counted(new BrushImpl(crColor));
}

HFONT CreateFontIndirectW(const LOGFONTW* pLogFont)
{
    if (!pLogFont)
        return nullptr;
    const wchar_t* pszFace = pLogFont->lfFaceName;
    SFontDescription font;
    font.strFace.assign(pszFace, std::find(pszFace, pszFace + LF_FACESIZE, L'\0'));
    font.nHeight = pLogFont->lfHeight == INT32_MIN ? 0 : pLogFont->lfHeight;
    font.nWeight = pLogFont->lfWeight > 0 ? std::clamp<LONG>(pLogFont->lfWeight, 100, 900) : FW_NORMAL;
    font.bItalic = pLogFont->lfItalic != 0;
    font.bUnderline = pLogFont->lfUnderline != 0;
    font.bStrikeOut = pLogFont->lfStrikeOut != 0;
    return Counted(new FontImpl(font));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    if (hdc)
        return CountedBitmap(hdc->NewCompatibleBitmap(nWidth, nHeight));
    HDC hScreen = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = hScreen ? CountedBitmap(hScreen->NewCompatibleBitmap(nWidth, nHeight)) : nullptr;
    DeleteDC(hScreen);
    return hBitmap;
}

bool DeleteObject(HGDIOBJ hObject)
{
    if (!hObject || GdiAccess::IsDefault(hObject) || GdiAccess::Selections(hObject) > 0)
        return false;
    GdiAccess::Destroy(hObject);
    --g_nLiveObjects;
    return true;
}

HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc)
        return AdoptDevice(hdc->NewCompatibleDevice());
    return g_pfnScreenDevices ? AdoptDevice(g_pfnScreenDevices()) : nullptr;
}

bool DeleteDC(HDC hdc)
{
    if (!hdc)
        return false;
    Deselect(hdc->pPen);
    Deselect(hdc->pBrush);
    Deselect(hdc->pFont);
    if (hdc->pBitmap)
    {
        hdc->UseBitmap(DefaultBitmap());
        Deselect(hdc->pBitmap);
    }
    delete hdc;
    return true;
}

namespace
{

template <class T>
HGDIOBJ Swap(T*& pSlot, T* pNew)
{
    T* pOld = pSlot;
    ++GdiAccess::Selections(pNew);
    Deselect(pOld);
    pSlot = pNew;
    return pOld;
}

HGDIOBJ SelectBitmap(HDC hdc, BitmapImpl* pBitmap)
{
    if (!hdc->IsMemory())
        return nullptr;
    const bool bElsewhere = GdiAccess::Selections(pBitmap) > 0 && pBitmap != hdc->pBitmap;
    if (bElsewhere && !GdiAccess::IsDefault(pBitmap))
        return nullptr;
    if (!hdc->UseBitmap(pBitmap))
        return nullptr;
    return Swap(hdc->pBitmap, pBitmap);
}

} // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject)
{
    if (!hdc || !hObject)
        return nullptr;
    if (auto* pPen = dynamic_cast<PenImpl*>(hObject))
        return Swap(hdc->pPen, pPen);
    if (auto* pBrush = dynamic_cast<BrushImpl*>(hObject))
        return Swap(hdc->pBrush, pBrush);
    if (auto* pFont = dynamic_cast<FontImpl*>(hObject))
        return Swap(hdc->pFont, pFont);
    if (auto* pBitmap = dynamic_cast<BitmapImpl*>(hObject))
        return SelectBitmap(hdc, pBitmap);
    return nullptr;
}

bool MoveToEx(HDC hdc, int x, int y, POINT* pPrevious)
{
    if (!hdc)
        return false;
    if (pPrevious)
        *pPrevious = hdc->ptCurrent;
    hdc->ptCurrent = POINT{x, y};
    return true;
}

bool LineTo(HDC hdc, int x, int y)
{
    if (!hdc)
        return false;
    const POINT ptFrom = hdc->ptCurrent;
    hdc->ptCurrent = POINT{x, y};
    if (!hdc->CanDraw())
        return false;

    const SPenDescription& pen = hdc->pPen->description;
    const int nBefore = pen.nWidth / 2;
    if (ptFrom.x == x || ptFrom.y == y)
    {
        // Axis-aligned lines are filled rectangles, exact to the pixel.
        const int nLeft = std::min<int>(ptFrom.x, x);
        const int nTop = std::min<int>(ptFrom.y, y);
        if (ptFrom.y == y)
            hdc->Fill(nLeft, y - nBefore, std::abs(x - ptFrom.x) + 1, pen.nWidth, pen.crColor);
        else
            hdc->Fill(x - nBefore, nTop, pen.nWidth, std::abs(y - ptFrom.y) + 1, pen.crColor);
        return true;
    }
    hdc->Line(ptFrom, hdc->ptCurrent, pen);
    return true;
}

bool Ellipse(HDC hdc, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!hdc || !hdc->CanDraw())
        return false;
    hdc->Ellipse(nLeft, nTop, nRight, nBottom, hdc->pPen->description, hdc->pBrush->crColor);
    return true;
}

bool PatBlt(HDC hdc, int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    if (!hdc || !hdc->CanDraw() || (dwRop != WHITENESS && dwRop != BLACKNESS))
        return false;
    hdc->Fill(x, y, nWidth, nHeight, dwRop == WHITENESS ? RGB(255, 255, 255) : RGB(0, 0, 0));
    return true;
}

bool BitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc, DWORD dwRop)
{
    if (!hdcDest || !hdcSrc || !hdcDest->CanDraw() || !hdcSrc->CanDraw() || dwRop != SRCCOPY)
        return false;
    return hdcDest->CopyFrom(x, y, nWidth, nHeight, *hdcSrc, xSrc, ySrc);
}

int DrawTextW(HDC hdc, const wchar_t* pszText, int nCount, RECT* pRect, UINT nFormat)
{
    if (!hdc || !pszText || !pRect || !hdc->CanDraw())
        return 0;
    const size_t nLength = nCount < 0 ? std::wcslen(pszText) : static_cast<size_t>(nCount);
    const std::wstring strText(pszText, nLength);
    return hdc->Text(strText, *pRect, (nFormat & DT_CENTER) != 0, (nFormat & DT_NOCLIP) == 0, hdc->pFont->description);
}

int GetLiveGdiObjectCount()
{
    return g_nLiveObjects;
}
