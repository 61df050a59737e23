// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/dc.h"

#include <wx/gdicmn.h>

class wxPaintDC;
class wxWindow;

// The device context of a paint handler (construct it in the window's wxEVT_PAINT
// handler only), with the origin and clipping of CWindowDC. Unlike MFC's CPaintDC it
// takes the toolkit window and an area, and keeps no PAINTSTRUCT.
class CPaintDC : public CDC
{
public:
    // nScale: window pixels per logical unit of the drawing.
    CPaintDC(wxWindow* pWindow, const wxRect& rcArea, int nScale = 1);
    ~CPaintDC() override;

private:
    wxPaintDC* m_pPaintDC = nullptr;
};
