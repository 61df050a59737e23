// SPDX-License-Identifier: MIT
#include "graphics/gdi.h"

#include "graphics/gdi_testing.h"
#include "graphics/gdi_wx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <tuple>

struct GdiAccess
{
    static int& Selections(GdiObject* pObject) { return pObject->m_nSelections; }
    static bool IsDefault(const GdiObject* pObject) { return pObject->m_bDefault; }
    static void MarkDefault(GdiObject* pObject) { pObject->m_bDefault = true; }
    static void Destroy(GdiObject* pObject) { delete pObject; }
};

namespace
{

wxColour ToColour(COLORREF cr)
{
    return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

struct PenImpl final : GdiPen
{
    PenImpl(int nPenWidth, COLORREF cr)
        : nWidth(std::max(nPenWidth, 1)), pen(ToColour(cr), nWidth), fill(ToColour(cr))
    {
    }
    int nWidth;
    wxPen pen;
    wxBrush fill; // axis-aligned lines are filled rectangles, exact to the pixel
};

struct BrushImpl final : GdiBrush
{
    explicit BrushImpl(COLORREF cr) : brush(ToColour(cr)) {}
    wxBrush brush;
};

struct FontImpl final : GdiFont
{
    explicit FontImpl(const wxFont& f) : font(f) {}
    wxFont font; // invalid for the default font, which is looked up when drawing
};

struct BitmapImpl final : GdiBitmap
{
    BitmapImpl() = default;
    explicit BitmapImpl(const wxBitmap& bmp) : bitmap(bmp) {}
    wxBitmap bitmap; // invalid for the default 1 x 1 bitmap, which draws nowhere
};

// Shared by every device context; kept for the life of the process.
struct DefaultObjects
{
    PenImpl pen{1, RGB(0, 0, 0)};
    BrushImpl brush{RGB(255, 255, 255)};
    FontImpl font{wxNullFont};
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

} // namespace

struct GdiDevice
{
    wxDC* pDC = nullptr;
    wxMemoryDC* pMemoryDC = nullptr; // owned; null on a toolkit DC of the caller's
    PenImpl* pPen = nullptr;
    BrushImpl* pBrush = nullptr;
    FontImpl* pFont = nullptr;
    BitmapImpl* pBitmap = nullptr;
    wxPoint ptCurrent;

    bool CanDraw() const { return pDC && pDC->IsOk(); }
};

namespace
{

HDC NewDevice(wxDC* pDC, wxMemoryDC* pMemoryDC)
{
    DefaultObjects& defaults = Defaults();
    auto* pDevice = new GdiDevice;
    pDevice->pDC = pDC;
    pDevice->pMemoryDC = pMemoryDC;
    pDevice->pPen = &defaults.pen;
    pDevice->pBrush = &defaults.brush;
    pDevice->pFont = &defaults.font;
    pDevice->pBitmap = pMemoryDC ? &defaults.bitmap : nullptr;
    for (GdiObject* pObject :
         std::initializer_list<GdiObject*>{pDevice->pPen, pDevice->pBrush, pDevice->pFont, pDevice->pBitmap})
        if (pObject)
            ++GdiAccess::Selections(pObject);
    return pDevice;
}

void FillSolid(wxDC* pDC, const wxBrush& brush, int x, int y, int nWidth, int nHeight)
{
    pDC->SetPen(*wxTRANSPARENT_PEN);
    pDC->SetBrush(brush);
    pDC->DrawRectangle(x, y, nWidth, nHeight);
}

// Pixel size of a font whose line height is at most nCellHeight, as close as it gets.
int EmForCellHeight(const wxString& strFace, int nWeight, bool bItalic, int nCellHeight)
{
    static std::map<std::tuple<wxString, int, bool, int>, int> cache;
    const auto key = std::make_tuple(strFace, nWeight, bItalic, nCellHeight);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;

    wxBitmap probeBitmap(1, 1);
    wxMemoryDC probe(probeBitmap);
    auto lineHeight = [&](int nPixels)
    {
        wxFontInfo info(wxSize(0, nPixels));
        info.FaceName(strFace).Weight(nWeight).Italic(bItalic);
        probe.SetFont(wxFont(info));
        return std::max(probe.GetCharHeight(), 1);
    };
    // Line height grows in proportion to the pixel size: one probe gives the estimate,
    // the last steps down are measured.
    int nEm = static_cast<int>(std::max<long long>(1, 1LL * nCellHeight * nCellHeight / lineHeight(nCellHeight)));
    while (nEm > 1 && lineHeight(nEm) > nCellHeight)
        --nEm;
    cache.emplace(key, nEm);
    return nEm;
}

// The toolkit font for a description. Making one from a pixel size measures text, so a
// font that is created and deleted for every drawing is realized once and shared.
wxFont RealizedFont(const wxString& strFace, int nEm, int nWeight, bool bItalic, bool bUnderline,
                    bool bStrikeOut)
{
    using Key = std::tuple<wxString, int, int, bool, bool, bool>;
    // Kept for the life of the process: toolkit fonts must not outlive the toolkit's end.
    static auto* pCache = new std::map<Key, wxFont>;
    const Key key{strFace, nEm, nWeight, bItalic, bUnderline, bStrikeOut};
    if (const auto it = pCache->find(key); it != pCache->end())
        return it->second;

    wxFontInfo info = nEm > 0 ? wxFontInfo(wxSize(0, nEm)) : wxFontInfo(wxNORMAL_FONT->GetFractionalPointSize());
    info.FaceName(strFace).Weight(nWeight).Italic(bItalic).Underlined(bUnderline).Strikethrough(bStrikeOut);
    const wxFont font(info);
    if (font.IsOk())
        pCache->emplace(key, font);
    return font;
}

} // namespace

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor)
{
    if (nStyle != PS_SOLID || nWidth < 0)
        return nullptr;
    return Counted(new PenImpl(nWidth, crColor));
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
    const wxString strFace(pszFace, std::find(pszFace, pszFace + LF_FACESIZE, L'\0'));
    const int nWeight = pLogFont->lfWeight > 0 ? std::clamp<int>(pLogFont->lfWeight, 100, 900) : FW_NORMAL;
    const bool bItalic = pLogFont->lfItalic != 0;

    int nEm = 0;
    if (pLogFont->lfHeight > 0)
        nEm = EmForCellHeight(strFace, nWeight, bItalic, pLogFont->lfHeight);
    else if (pLogFont->lfHeight < 0)
        nEm = pLogFont->lfHeight == INT32_MIN ? 0 : -pLogFont->lfHeight;

    const wxFont font = RealizedFont(strFace, nEm, nWeight, bItalic, pLogFont->lfUnderline != 0,
                                     pLogFont->lfStrikeOut != 0);
    if (!font.IsOk())
        return nullptr;
    return Counted(new FontImpl(font));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    // On a scaled screen a window's logical pixel is several device pixels: a bitmap of
    // as many device pixels per logical one is drawn at the screen's resolution and
    // copied to the window one to one, never enlarged.
    const double dScale = hdc && hdc->pDC ? hdc->pDC->GetContentScaleFactor() : 1.0;
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(nWidth, nHeight, dScale);
    if (!bitmap.IsOk())
        return nullptr;
    return Counted(new BitmapImpl(bitmap));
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
    auto* pMemoryDC = hdc && hdc->pDC ? new wxMemoryDC(hdc->pDC) : new wxMemoryDC;
    return NewDevice(pMemoryDC, pMemoryDC);
}

HDC CreateDeviceOnWxDC(wxDC* pDC)
{
    return pDC ? NewDevice(pDC, nullptr) : nullptr;
}

bool DeleteDC(HDC hdc)
{
    if (!hdc)
        return false;
    Deselect(hdc->pPen);
    Deselect(hdc->pBrush);
    Deselect(hdc->pFont);
    Deselect(hdc->pBitmap);
    if (hdc->pMemoryDC)
    {
        hdc->pMemoryDC->SelectObject(wxNullBitmap);
        delete hdc->pMemoryDC;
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
    if (!hdc->pMemoryDC)
        return nullptr;
    const bool bElsewhere = GdiAccess::Selections(pBitmap) > 0 && pBitmap != hdc->pBitmap;
    if (bElsewhere && !GdiAccess::IsDefault(pBitmap))
        return nullptr;
    // The default bitmap stands for "none": the toolkit DC then draws nowhere.
    hdc->pMemoryDC->SelectObject(pBitmap->bitmap.IsOk() ? pBitmap->bitmap : wxNullBitmap);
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
        *pPrevious = POINT{hdc->ptCurrent.x, hdc->ptCurrent.y};
    hdc->ptCurrent = wxPoint(x, y);
    return true;
}

bool LineTo(HDC hdc, int x, int y)
{
    if (!hdc)
        return false;
    const wxPoint ptFrom = hdc->ptCurrent;
    hdc->ptCurrent = wxPoint(x, y);
    if (!hdc->CanDraw())
        return false;

    const PenImpl* pPen = hdc->pPen;
    const int nBefore = pPen->nWidth / 2;
    if (ptFrom.x == x || ptFrom.y == y)
    {
        const int nLeft = std::min(ptFrom.x, x);
        const int nTop = std::min(ptFrom.y, y);
        if (ptFrom.y == y)
            FillSolid(hdc->pDC, pPen->fill, nLeft, y - nBefore, std::abs(x - ptFrom.x) + 1, pPen->nWidth);
        else
            FillSolid(hdc->pDC, pPen->fill, x - nBefore, nTop, pPen->nWidth, std::abs(y - ptFrom.y) + 1);
        return true;
    }
    hdc->pDC->SetPen(pPen->pen);
    hdc->pDC->DrawLine(ptFrom, hdc->ptCurrent);
    return true;
}

bool Ellipse(HDC hdc, int nLeft, int nTop, int nRight, int nBottom)
{
    if (!hdc || !hdc->CanDraw())
        return false;
    hdc->pDC->SetPen(hdc->pPen->pen);
    hdc->pDC->SetBrush(hdc->pBrush->brush);
    hdc->pDC->DrawEllipse(nLeft, nTop, nRight - nLeft, nBottom - nTop);
    return true;
}

bool PatBlt(HDC hdc, int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    if (!hdc || !hdc->CanDraw() || (dwRop != WHITENESS && dwRop != BLACKNESS))
        return false;
    FillSolid(hdc->pDC, dwRop == WHITENESS ? *wxWHITE_BRUSH : *wxBLACK_BRUSH, x, y, nWidth, nHeight);
    return true;
}

bool BitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc, DWORD dwRop)
{
    if (!hdcDest || !hdcSrc || !hdcDest->CanDraw() || !hdcSrc->CanDraw() || dwRop != SRCCOPY)
        return false;
    return hdcDest->pDC->Blit(x, y, nWidth, nHeight, hdcSrc->pDC, xSrc, ySrc, wxCOPY);
}

int DrawTextW(HDC hdc, const wchar_t* pszText, int nCount, RECT* pRect, UINT nFormat)
{
    if (!hdc || !pszText || !pRect || !hdc->CanDraw())
        return 0;
    const size_t nLength = nCount < 0 ? std::wcslen(pszText) : static_cast<size_t>(nCount);
    const wxString strText(pszText, nLength);

    wxDC* pDC = hdc->pDC;
    pDC->SetFont(hdc->pFont->font.IsOk() ? hdc->pFont->font : *wxNORMAL_FONT);
    pDC->SetTextForeground(*wxBLACK);
    wxCoord nTextWidth = 0;
    wxCoord nTextHeight = 0;
    pDC->GetMultiLineTextExtent(strText, &nTextWidth, &nTextHeight);

    int x = pRect->left;
    if (nFormat & DT_CENTER)
        x += (pRect->right - pRect->left - nTextWidth) / 2;
    if (nFormat & DT_NOCLIP)
    {
        pDC->DrawText(strText, x, pRect->top);
    }
    else
    {
        wxDCClipper clip(*pDC, wxRect(wxPoint(pRect->left, pRect->top), wxPoint(pRect->right - 1, pRect->bottom - 1)));
        pDC->DrawText(strText, x, pRect->top);
    }
    return nTextHeight;
}

int GetLiveGdiObjectCount()
{
    return g_nLiveObjects;
}
