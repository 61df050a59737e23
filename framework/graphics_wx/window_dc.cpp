// SPDX-License-Identifier: MIT
#include "graphics_wx/window_dc.h"

#include "graphics_wx/area_clip.h"
#include "graphics_wx/gdi_wx.h"

#include <wx/dcclient.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>

CWindowDC::CWindowDC(wxWindow* pWindow, const wxRect& rcArea, int nScale)
    : m_pWindow(pWindow)
{
    if (!m_pWindow)
        return;
    m_pClientDC = new wxClientDC(m_pWindow);
    ClipToArea(m_pClientDC, m_pWindow, rcArea, nScale);
    Attach(CreateDeviceOnWxDC(m_pClientDC));
}

CWindowDC::~CWindowDC()
{
    DeleteDC();
    delete m_pClientDC;
    m_pClientDC = nullptr;
    // Without this the drawing waits in the client's queue until the event loop runs
    // again: a string lit just before the caller sleeps would never be seen. Sending it
    // is enough; waiting for the server to draw it would block the caller for nothing.
    if (!m_pWindow)
        return;
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11 && display.dpy)
        XFlush(static_cast<Display*>(display.dpy));
    else
        m_pWindow->Update();
}
