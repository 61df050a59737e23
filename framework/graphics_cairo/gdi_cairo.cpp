// SPDX-License-Identifier: MIT
#include "graphics_cairo/gdi_cairo.h"

#include "core/text_converter.h"
#include "graphics/gdi_device.h"
#include "graphics_cairo/cairo_ellipse.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace
{

// The window toolkit's normal font when no settings say otherwise.
constexpr const char* kNormalFace = "Sans";
constexpr int kNormalPoints = 10;

// Font sizes are measured on pixels, with metrics on the pixel grid, whatever the target:
// a vector file gets the font the screen gets.
PangoLayout* MeasuringLayout()
{
    static PangoLayout* pLayout = []
    {
        // fontconfig's configuration read here, not on the thread Pango starts for it and
        // then waits for: on a busy machine that thread waits its turn for a processor.
        FcInit();
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* pContext = cairo_create(pSurface);
        PangoLayout* pNew = pango_cairo_create_layout(pContext);
        cairo_destroy(pContext);
        cairo_surface_destroy(pSurface);
        return pNew;
    }();
    return pLayout;
}

PangoFontDescription* NewDescription(const SFontDescription& font, int nPoints)
{
    PangoFontDescription* pDescription = pango_font_description_new();
    const std::string strFace = font.strFace.empty() ? std::string(kNormalFace) : WideToUtf8(font.strFace);
    pango_font_description_set_family(pDescription, strFace.c_str());
    pango_font_description_set_weight(pDescription, static_cast<PangoWeight>(font.nWeight));
    pango_font_description_set_style(pDescription, font.bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_size(pDescription, nPoints * PANGO_SCALE);
    return pDescription;
}

// Line height of the font at a whole number of points, as the toolkit measures it. Each
// size is measured once: the searches below ask for the same sizes again and again.
int LineHeight(const SFontDescription& font, int nPoints)
{
    static std::map<std::pair<SFontDescription, int>, int> heights;
    const auto key = std::make_pair(font, nPoints);
    if (const auto it = heights.find(key); it != heights.end())
        return it->second;
    PangoLayout* pLayout = MeasuringLayout();
    PangoFontDescription* pDescription = NewDescription(font, nPoints);
    pango_layout_set_font_description(pLayout, pDescription);
    pango_font_description_free(pDescription);
    pango_layout_set_text(pLayout, "g", 1);
    int nWidth = 0;
    int nHeight = 0;
    pango_layout_get_size(pLayout, &nWidth, &nHeight);
    heights.emplace(key, nHeight / PANGO_SCALE);
    return nHeight / PANGO_SCALE;
}

// The toolkit's font for a pixel size: the largest whole number of points whose line
// is at most that high (at least 1 point).
int PointsForPixels(const SFontDescription& font, int nPixels)
{
    int nPoints = std::max(1, nPixels * 3 / 4);
    while (nPoints > 1 && LineHeight(font, nPoints) > nPixels)
        --nPoints;
    while (LineHeight(font, nPoints + 1) <= nPixels)
        ++nPoints;
    return nPoints;
}

// Points of a font description: a positive height is the line height, as close as it
// gets from below; a negative one the pixel size.
int PointsFor(const SFontDescription& font)
{
    static std::map<SFontDescription, int> cache;
    if (const auto it = cache.find(font); it != cache.end())
        return it->second;
    int nPoints = kNormalPoints;
    if (font.nHeight < 0)
        nPoints = PointsForPixels(font, -font.nHeight);
    else if (font.nHeight > 0)
    {
        const int nCell = font.nHeight;
        auto lineHeight = [&](int nPixels) { return std::max(LineHeight(font, PointsForPixels(font, nPixels)), 1); };
        int nEm = static_cast<int>(std::max<long long>(1, 1LL * nCell * nCell / lineHeight(nCell)));
        while (nEm > 1 && lineHeight(nEm) > nCell)
            --nEm;
        nPoints = PointsForPixels(font, nEm);
    }
    cache.emplace(font, nPoints);
    return nPoints;
}

struct CairoBitmap final : BitmapImpl
{
    explicit CairoBitmap(cairo_surface_t* pNew) : pSurface(pNew) {}
    ~CairoBitmap() override { cairo_surface_destroy(pSurface); }
    cairo_surface_t* pSurface;
};

struct CairoDevice final : GdiDevice
{
    CairoDevice(cairo_t* pTarget, bool bMemoryDevice) : pContext(pTarget), bMemory(bMemoryDevice) {}
    ~CairoDevice() override
    {
        if (pContext)
            cairo_destroy(pContext);
    }

    cairo_t* pContext; // a reference of our own; null on a memory device without a bitmap
    bool bMemory;

    bool IsMemory() const override { return bMemory; }
    bool CanDraw() const override { return pContext != nullptr; }

    bool UseBitmap(BitmapImpl* pNew) override
    {
        auto* pBitmap = dynamic_cast<CairoBitmap*>(pNew);
        if (!pBitmap && pNew != DefaultBitmap())
            return false;
        if (pContext)
            cairo_destroy(pContext);
        pContext = pBitmap ? cairo_create(pBitmap->pSurface) : nullptr;
        return true;
    }

    void Fill(int x, int y, int nWidth, int nHeight, COLORREF crColor) override
    {
        SetSourceColour(pContext, crColor);
        cairo_rectangle(pContext, x, y, nWidth, nHeight);
        cairo_fill(pContext);
    }

    void Line(POINT ptFrom, POINT ptTo, const SPenDescription& pen) override
    {
        const double dOffset = StrokeOffset(pContext, pen.nWidth);
        cairo_move_to(pContext, ptFrom.x + dOffset, ptFrom.y + dOffset);
        cairo_line_to(pContext, ptTo.x + dOffset, ptTo.y + dOffset);
        Stroke(pen);
    }

    void Ellipse(int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen, COLORREF crFill) override
    {
        DrawSmoothEllipse(pContext, nLeft, nTop, nRight, nBottom, pen, crFill);
    }

    void Stroke(const SPenDescription& pen)
    {
        SetSourceColour(pContext, pen.crColor);
        SetPenStroke(pContext, pen.nWidth);
        cairo_stroke(pContext);
    }

    int Text(const std::wstring& strText, const RECT& rc, bool bCentre, bool bClip,
             const SFontDescription& font) override
    {
        PangoLayout* pLayout = pango_cairo_create_layout(pContext);
        PangoFontDescription* pDescription = NewDescription(font, PointsFor(font));
        pango_layout_set_font_description(pLayout, pDescription);
        pango_font_description_free(pDescription);
        if (font.bUnderline || font.bStrikeOut)
        {
            PangoAttrList* pAttributes = pango_attr_list_new();
            if (font.bUnderline)
                pango_attr_list_insert(pAttributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (font.bStrikeOut)
                pango_attr_list_insert(pAttributes, pango_attr_strikethrough_new(TRUE));
            pango_layout_set_attributes(pLayout, pAttributes);
            pango_attr_list_unref(pAttributes);
        }
        const std::string strUtf8 = WideToUtf8(strText);
        pango_layout_set_text(pLayout, strUtf8.c_str(), static_cast<int>(strUtf8.size()));
        int nTextWidth = 0;
        int nTextHeight = 0;
        pango_layout_get_size(pLayout, &nTextWidth, &nTextHeight);
        nTextWidth /= PANGO_SCALE;
        nTextHeight /= PANGO_SCALE;

        int x = rc.left;
        if (bCentre)
            x += (rc.right - rc.left - nTextWidth) / 2;
        cairo_save(pContext);
        if (bClip)
        {
            cairo_rectangle(pContext, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
            cairo_clip(pContext);
        }
        SetSourceColour(pContext, RGB(0, 0, 0));
        cairo_move_to(pContext, x, rc.top);
        pango_cairo_show_layout(pContext, pLayout);
        cairo_new_path(pContext);
        cairo_restore(pContext);
        g_object_unref(pLayout);
        return nTextHeight;
    }

    bool CopyFrom(int x, int y, int nWidth, int nHeight, GdiDevice& source, int xSrc, int ySrc) override
    {
        auto* pSource = dynamic_cast<CairoDevice*>(&source);
        if (!pSource)
            return false;
        cairo_save(pContext);
        cairo_set_source_surface(pContext, cairo_get_target(pSource->pContext), x - xSrc, y - ySrc);
        cairo_set_operator(pContext, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(pContext, x, y, nWidth, nHeight);
        cairo_fill(pContext);
        cairo_restore(pContext);
        return true;
    }

    GdiDevice* NewCompatibleDevice() override { return new CairoDevice(nullptr, true); }

    BitmapImpl* NewCompatibleBitmap(int nWidth, int nHeight) override
    {
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
        if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pSurface);
            return nullptr;
        }
        return new CairoBitmap(pSurface);
    }
};

GdiDevice* NewMemoryDevice()
{
    return new CairoDevice(nullptr, true);
}

// Without a window toolkit, a device context made without one is a cairo memory one.
const bool g_bRegistered = (RegisterScreenDevices(&NewMemoryDevice, 1), true);

} // namespace

HDC CreateDeviceOnCairo(cairo_t* pContext)
{
    return pContext ? AdoptDevice(new CairoDevice(cairo_reference(pContext), false)) : nullptr;
}
