// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi_device.h"

typedef struct _cairo cairo_t;

// What the cairo backend's strokes share with the toolkit's: the colour, the round pen,
// and the half-pixel shift that puts an odd-width stroke on pixel centres (in user units).
void SetSourceColour(cairo_t* pContext, COLORREF cr);
void SetPenStroke(cairo_t* pContext, int nWidth);
double StrokeOffset(cairo_t* pContext, int nWidth);

// An ellipse as the drawing layer draws it: filled with crFill, outlined with the pen,
// smooth, an odd-width pen's outline on pixel centres: the toolkit's own ellipse.

// Where the context maps user units to device pixels one to one (any whole-pixel shift)
// on an image, the fill and the outline come from coverage masks made once per size and
// pen: the very coverage the path gives, composited the same way, so the same pixels at
// a fraction of the cost. False, with nothing drawn, on any other context.
bool DrawEllipseFromMasks(cairo_t* pContext, int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen,
                          COLORREF crFill);
// From the masks where they serve, else as the path.
void DrawSmoothEllipse(cairo_t* pContext, int nLeft, int nTop, int nRight, int nBottom, const SPenDescription& pen,
                       COLORREF crFill);
