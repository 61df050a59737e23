// SPDX-License-Identifier: MIT
#include "graphics/paint_dc.h"

#include "graphics/diagram_clip.h"
#include "graphics/gdi_wx.h"

#include <wx/dcclient.h>
#include <wx/window.h>

CPaintDC::CPaintDC(wxWindow* pWindow, const wxPoint& ptOrigin)
{
    if (!pWindow)
        return;
    m_pPaintDC = new wxPaintDC(pWindow);
    ClipToDiagramArea(m_pPaintDC, pWindow, ptOrigin);
    Attach(CreateDeviceOnWxDC(m_pPaintDC));
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
    delete m_pPaintDC;
    m_pPaintDC = nullptr;
}
