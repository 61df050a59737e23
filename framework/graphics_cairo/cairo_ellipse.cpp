// SPDX-License-Identifier: MIT
#include "graphics_cairo/cairo_ellipse.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

void SetSourceColour(cairo_t* pContext, COLORREF cr)
{
    cairo_set_source_rgb(pContext, GetRValue(cr) / 255.0, GetGValue(cr) / 255.0, GetBValue(cr) / 255.0);
}

double StrokeOffset(cairo_t* pContext, int nWidth)
{
    if (nWidth % 2 == 0)
        return 0.0;
    double x = 1.0;
    double y = 1.0;
    cairo_user_to_device_distance(pContext, &x, &y);
    return 0.5 / std::min(std::fabs(x), std::fabs(y));
}

void SetPenStroke(cairo_t* pContext, int nWidth)
{
    cairo_set_line_width(pContext, nWidth);
    cairo_set_line_cap(pContext, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(pContext, CAIRO_LINE_JOIN_ROUND);
}

namespace
{

// The ellipse's path in a box from (dLeft, dTop), dWidth x dHeight, shifted by dOffset.
void EllipsePath(cairo_t* pContext, double dLeft, double dTop, double dWidth, double dHeight, double dOffset)
{
    cairo_save(pContext);
    cairo_translate(pContext, dLeft + dWidth / 2 + dOffset, dTop + dHeight / 2 + dOffset);
    cairo_scale(pContext, dWidth / dHeight, 1.0);
    cairo_new_path(pContext);
    cairo_arc(pContext, 0, 0, dHeight / 2, 0, 2 * M_PI);
    cairo_close_path(pContext);
    cairo_restore(pContext);
}

// The coverage of an ellipse's fill and outline, with the margin the outline needs.
struct SEllipseMasks
{
    cairo_surface_t* pFill = nullptr;
    cairo_surface_t* pOutline = nullptr;
    int nMargin = 0;
};

const SEllipseMasks& MasksFor(int nWidth, int nHeight, int nPenWidth)
{
    // Kept for the life of the process: a handful of sizes, drawn again and again.
    static auto* pCache = new std::map<std::tuple<int, int, int>, SEllipseMasks>;
    const auto key = std::make_tuple(nWidth, nHeight, nPenWidth);
    if (const auto it = pCache->find(key); it != pCache->end())
        return it->second;
    SEllipseMasks masks;
    masks.nMargin = nPenWidth + 1;
    const int nMaskWidth = nWidth + 2 * masks.nMargin + 1;
    const int nMaskHeight = nHeight + 2 * masks.nMargin + 1;
    masks.pFill = cairo_image_surface_create(CAIRO_FORMAT_A8, nMaskWidth, nMaskHeight);
    masks.pOutline = cairo_image_surface_create(CAIRO_FORMAT_A8, nMaskWidth, nMaskHeight);
    for (cairo_surface_t* pMask : {masks.pFill, masks.pOutline})
    {
        cairo_t* pContext = cairo_create(pMask);
        cairo_translate(pContext, masks.nMargin, masks.nMargin);
        EllipsePath(pContext, 0, 0, nWidth, nHeight, StrokeOffset(pContext, nPenWidth));
        if (pMask == masks.pFill)
            cairo_fill(pContext);
        else
        {
            SetPenStroke(pContext, nPenWidth);
            cairo_stroke(pContext);
        }
        cairo_destroy(pContext);
        cairo_surface_flush(pMask);
    }
    return pCache->emplace(key, masks).first->second;
}

// Whether user units are device pixels, shifted by whole pixels only.
bool IsWholePixelShift(cairo_t* pContext)
{
    cairo_matrix_t matrix;
    cairo_get_matrix(pContext, &matrix);
    return matrix.xx == 1.0 && matrix.yy == 1.0 && matrix.xy == 0.0 && matrix.yx == 0.0 &&
           matrix.x0 == std::floor(matrix.x0) && matrix.y0 == std::floor(matrix.y0) &&
           cairo_surface_get_type(cairo_get_target(pContext)) == CAIRO_SURFACE_TYPE_IMAGE;
}

} // namespace

bool DrawEllipseFromMasks(cairo_t* pContext, int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen,
                          COLORREF crFill)
{
    const int nWidth = nRight - nLeft;
    const int nHeight = nBottom - nTop;
    if (nWidth <= 0 || nHeight <= 0)
        return true;
    if (!IsWholePixelShift(pContext))
        return false;
    const SEllipseMasks& masks = MasksFor(nWidth, nHeight, pen.nWidth);
    SetSourceColour(pContext, crFill);
    cairo_mask_surface(pContext, masks.pFill, nLeft - masks.nMargin, nTop - masks.nMargin);
    SetSourceColour(pContext, pen.crColor);
    cairo_mask_surface(pContext, masks.pOutline, nLeft - masks.nMargin, nTop - masks.nMargin);
    return true;
}

void DrawSmoothEllipse(cairo_t* pContext, int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen,
                       COLORREF crFill)
{
    if (DrawEllipseFromMasks(pContext, nLeft, nTop, nRight, nBottom, pen, crFill))
        return;
    EllipsePath(pContext, nLeft, nTop, nRight - nLeft, nBottom - nTop, StrokeOffset(pContext, pen.nWidth));
    SetSourceColour(pContext, crFill);
    cairo_fill_preserve(pContext);
    SetSourceColour(pContext, pen.crColor);
    SetPenStroke(pContext, pen.nWidth);
    cairo_stroke(pContext);
}
