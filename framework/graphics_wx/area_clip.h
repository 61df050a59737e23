// SPDX-License-Identifier: MIT
#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

// Puts pDC's logical (0, 0) at rcArea's top left corner, in pWindow's client pixels, and
// clips it to rcArea minus each shown child window.
void ClipToArea(wxDC* pDC, wxWindow* pWindow, const wxRect& rcArea, int nScale = 1);
