// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/dc.h"

#include <wx/gdicmn.h>

class wxClientDC;
class wxWindow;

// A device context on a window's client area whose logical (0, 0) lies at ptOrigin (in
// client pixels). It reaches only the 240 x 320 diagram rectangle there, minus every
// shown child window, so the controls are never painted over. Releasing it (deleting
// it) pushes the drawing to the screen at once, also when the caller then blocks.
class CWindowDC : public CDC
{
public:
    CWindowDC(wxWindow* pWindow, const wxPoint& ptOrigin);
    ~CWindowDC() override;

private:
    wxWindow* m_pWindow;
    wxClientDC* m_pClientDC = nullptr;
};
