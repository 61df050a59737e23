// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/dc.h"

#include <wx/gdicmn.h>

class wxClientDC;
class wxWindow;

// A device context on the area rcArea of a window's client area (in client pixels),
// whose logical (0, 0) is rcArea's top left corner. It reaches only that area, minus
// every shown child window, so the controls are never painted over. Releasing it
// (deleting it) sends the drawing to the display at once, also when the caller then
// blocks, and does not wait for the display to answer. Unlike MFC's CWindowDC, which
// covers the whole window with its frame and takes a CWnd, it covers only that area.
class CWindowDC : public CDC
{
public:
    // nScale: window pixels per logical unit of the drawing.
    CWindowDC(wxWindow* pWindow, const wxRect& rcArea, int nScale = 1);
    ~CWindowDC() override;

private:
    wxWindow* m_pWindow;
    wxClientDC* m_pClientDC = nullptr;
};
