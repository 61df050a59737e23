// SPDX-License-Identifier: MIT
#include "graphics/window_dc.h"

#include "graphics/area_clip.h"
#include "graphics/gdi_wx.h"

#include <wx/dcclient.h>
#include <wx/window.h>

CWindowDC::CWindowDC(wxWindow* pWindow, const wxRect& rcArea)
    : m_pWindow(pWindow)
{
    if (!m_pWindow)
        return;
    m_pClientDC = new wxClientDC(m_pWindow);
    ClipToArea(m_pClientDC, m_pWindow, rcArea);
    Attach(CreateDeviceOnWxDC(m_pClientDC));
}

CWindowDC::~CWindowDC()
{
    DeleteDC();
    delete m_pClientDC;
    m_pClientDC = nullptr;
    // Without this the drawing waits in the X queue until the event loop runs again:
    // a string lit just before the caller sleeps would never be seen.
    if (m_pWindow)
        m_pWindow->Update();
}
