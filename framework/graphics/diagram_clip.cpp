// SPDX-License-Identifier: MIT
#include "graphics/diagram_clip.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/window.h>

void ClipToDiagramArea(wxDC* pDC, wxWindow* pWindow, const wxPoint& ptOrigin)
{
    pDC->SetDeviceOrigin(ptOrigin.x, ptOrigin.y);
    wxRegion region(wxRect(ptOrigin, wxSize(kDiagramAreaWidth, kDiagramAreaHeight)));
    for (const wxWindow* pChild : pWindow->GetChildren())
        if (pChild->IsShown() && !pChild->IsTopLevel())
            region.Subtract(pChild->GetRect());
    pDC->SetDeviceClippingRegion(region);
}
