// SPDX-License-Identifier: MIT
#include "graphics_wx/paint_dc.h"

#include "graphics_wx/area_clip.h"
#include "graphics_wx/gdi_wx.h"

#include <wx/dcclient.h>
#include <wx/window.h>

CPaintDC::CPaintDC(wxWindow* pWindow, const wxRect& rcArea, int nScale)
{
    if (!pWindow)
        return;
    m_pPaintDC = new wxPaintDC(pWindow);
    ClipToArea(m_pPaintDC, pWindow, rcArea, nScale);
    Attach(CreateDeviceOnWxDC(m_pPaintDC));
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
    delete m_pPaintDC;
    m_pPaintDC = nullptr;
}
