// SPDX-License-Identifier: MIT
#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

// Size of the diagram area that window and paint device contexts reach.
inline constexpr int kDiagramAreaWidth = 240;
inline constexpr int kDiagramAreaHeight = 320;

// Puts pDC's logical (0, 0) at ptOrigin of pWindow's client area and clips it to the
// diagram area there minus each shown child window.
void ClipToDiagramArea(wxDC* pDC, wxWindow* pWindow, const wxPoint& ptOrigin);
