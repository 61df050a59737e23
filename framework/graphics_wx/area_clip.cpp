// SPDX-License-Identifier: MIT
#include "graphics_wx/area_clip.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/window.h>

void ClipToArea(wxDC* pDC, wxWindow* pWindow, const wxRect& rcArea, int nScale)
{
    pDC->SetDeviceOrigin(rcArea.x, rcArea.y);
    pDC->SetUserScale(nScale, nScale);
    wxRegion region(rcArea);
    for (const wxWindow* pChild : pWindow->GetChildren())
        if (pChild->IsShown() && !pChild->IsTopLevel())
            region.Subtract(pChild->GetRect());
    pDC->SetDeviceClippingRegion(region);
}
