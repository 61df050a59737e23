// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi.h"

typedef struct _cairo cairo_t;

// The drawing backend without a window toolkit: cairo and Pango, for pictures drawn
// into files (PNG, SVG, PDF) and memory, with no display. It draws the pixels the
// window's toolkit draws: the same smooth shapes, the same fonts and font sizes.

// A device context that draws into a cairo context of the caller's, which must outlive
// it, in the context's user units (a scaled context draws the picture scaled). DeleteDC
// frees the device and leaves the context alone.
HDC CreateDeviceOnCairo(cairo_t* pContext);
