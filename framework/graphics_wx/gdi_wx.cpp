// SPDX-License-Identifier: MIT
// The window's drawing backend: device contexts over wxWidgets DCs.
#include "graphics_wx/gdi_wx.h"

#include "graphics/gdi_device.h"
#include "graphics_cairo/cairo_ellipse.h"

#include <cairo.h>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace
{

wxColour ToColour(COLORREF cr)
{
    return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Toolkit pens and brushes, made once per colour and width: a window is drawn often.
const wxPen& PenFor(const SPenDescription& pen)
{
    static auto* pCache = new std::map<std::pair<int, COLORREF>, wxPen>;
    const auto key = std::make_pair(pen.nWidth, pen.crColor);
    auto it = pCache->find(key);
    if (it == pCache->end())
        it = pCache->emplace(key, wxPen(ToColour(pen.crColor), pen.nWidth)).first;
    return it->second;
}

const wxBrush& BrushFor(COLORREF cr)
{
    static auto* pCache = new std::map<COLORREF, wxBrush>;
    auto it = pCache->find(cr);
    if (it == pCache->end())
        it = pCache->emplace(cr, wxBrush(ToColour(cr))).first;
    return it->second;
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
const wxFont& RealizedFont(const SFontDescription& font)
{
    // Kept for the life of the process: toolkit fonts must not outlive the toolkit's end.
    static auto* pCache = new std::map<SFontDescription, wxFont>;
    if (const auto it = pCache->find(font); it != pCache->end())
        return it->second;
    if (font.strFace.empty() && font.nHeight == 0 && font.nWeight == FW_NORMAL && !font.bItalic && !font.bUnderline &&
        !font.bStrikeOut)
        return *wxNORMAL_FONT;

    const wxString strFace(font.strFace);
    int nEm = 0;
    if (font.nHeight > 0)
        nEm = EmForCellHeight(strFace, font.nWeight, font.bItalic, font.nHeight);
    else if (font.nHeight < 0)
        nEm = -font.nHeight;
    wxFontInfo info = nEm > 0 ? wxFontInfo(wxSize(0, nEm)) : wxFontInfo(wxNORMAL_FONT->GetFractionalPointSize());
    info.FaceName(strFace)
        .Weight(font.nWeight)
        .Italic(font.bItalic)
        .Underlined(font.bUnderline)
        .Strikethrough(font.bStrikeOut);
    const wxFont realized(info);
    if (!realized.IsOk())
        return *wxNORMAL_FONT;
    return pCache->emplace(font, realized).first->second;
}

struct WxBitmap final : BitmapImpl
{
    explicit WxBitmap(const wxBitmap& bmp) : bitmap(bmp) {}
    wxBitmap bitmap;
};

struct WxDevice final : GdiDevice
{
    WxDevice(wxDC* pTarget, wxMemoryDC* pMemory) : pDC(pTarget), pMemoryDC(pMemory) {}
    ~WxDevice() override { delete pMemoryDC; }

    wxDC* pDC;
    wxMemoryDC* pMemoryDC; // owned; null on a toolkit DC of the caller's

    bool IsMemory() const override { return pMemoryDC != nullptr; }
    bool CanDraw() const override { return pDC && pDC->IsOk(); }

    bool UseBitmap(BitmapImpl* pNew) override
    {
        if (pNew == DefaultBitmap())
        {
            // The default bitmap stands for "none": the toolkit DC then draws nowhere.
            pMemoryDC->SelectObject(wxNullBitmap);
            return true;
        }
        auto* pBitmap = dynamic_cast<WxBitmap*>(pNew);
        if (!pBitmap)
            return false;
        pMemoryDC->SelectObject(pBitmap->bitmap);
        return true;
    }

    void Fill(int x, int y, int nWidth, int nHeight, COLORREF crColor) override
    {
        pDC->SetPen(*wxTRANSPARENT_PEN);
        pDC->SetBrush(BrushFor(crColor));
        pDC->DrawRectangle(x, y, nWidth, nHeight);
    }

    void Line(POINT ptFrom, POINT ptTo, const SPenDescription& pen) override
    {
        pDC->SetPen(PenFor(pen));
        pDC->DrawLine(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    }

    void Ellipse(int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen, COLORREF crFill) override
    {
        // The toolkit draws on cairo: its ellipse's coverage, made once, gives its very
        // pixels many times faster than its path.
        if (wxGraphicsContext* pGraphics = pDC->GetGraphicsContext())
            if (auto* pContext = static_cast<cairo_t*>(pGraphics->GetNativeContext());
                pContext && DrawEllipseFromMasks(pContext, nLeft, nTop, nRight, nBottom, pen, crFill))
                return;
        pDC->SetPen(PenFor(pen));
        pDC->SetBrush(BrushFor(crFill));
        pDC->DrawEllipse(nLeft, nTop, nRight - nLeft, nBottom - nTop);
    }

    int Text(const std::wstring& strText, const RECT& rc, bool bCentre, bool bClip,
             const SFontDescription& font) override
    {
        const wxString str(strText);
        pDC->SetFont(RealizedFont(font));
        pDC->SetTextForeground(*wxBLACK);
        wxCoord nTextWidth = 0;
        wxCoord nTextHeight = 0;
        pDC->GetMultiLineTextExtent(str, &nTextWidth, &nTextHeight);

        int x = rc.left;
        if (bCentre)
            x += (rc.right - rc.left - nTextWidth) / 2;
        if (!bClip)
        {
            pDC->DrawText(str, x, rc.top);
        }
        else
        {
            wxDCClipper clip(*pDC, wxRect(wxPoint(rc.left, rc.top), wxPoint(rc.right - 1, rc.bottom - 1)));
            pDC->DrawText(str, x, rc.top);
        }
        return nTextHeight;
    }

    bool CopyFrom(int x, int y, int nWidth, int nHeight, GdiDevice& source, int xSrc, int ySrc) override
    {
        auto* pSource = dynamic_cast<WxDevice*>(&source);
        return pSource && pDC->Blit(x, y, nWidth, nHeight, pSource->pDC, xSrc, ySrc, wxCOPY);
    }

    GdiDevice* NewCompatibleDevice() override
    {
        auto* pMemory = new wxMemoryDC(pDC);
        return new WxDevice(pMemory, pMemory);
    }

    BitmapImpl* NewCompatibleBitmap(int nWidth, int nHeight) override
    {
        // On a scaled screen a window's logical pixel is several device pixels: a bitmap of
        // as many device pixels per logical one is drawn at the screen's resolution and
        // copied to the window one to one, never enlarged; so is a drawing that the
        // target's user scale enlarges.
        double dUserX = 1.0;
        double dUserY = 1.0;
        pDC->GetUserScale(&dUserX, &dUserY);
        wxBitmap bitmap;
        bitmap.CreateWithDIPSize(nWidth, nHeight, pDC->GetContentScaleFactor() * dUserX);
        if (!bitmap.IsOk())
            return nullptr;
        return new WxBitmap(bitmap);
    }
};

GdiDevice* NewScreenMemoryDevice()
{
    auto* pMemory = new wxMemoryDC;
    return new WxDevice(pMemory, pMemory);
}

// With a window toolkit in the program, a device context made without one is the screen's.
const bool g_bRegistered = (RegisterScreenDevices(&NewScreenMemoryDevice, 2), true);

} // namespace

HDC CreateDeviceOnWxDC(wxDC* pDC)
{
    return pDC ? AdoptDevice(new WxDevice(pDC, nullptr)) : nullptr;
}
