// SPDX-License-Identifier: MIT
#include "windows/pointer_motion.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace
{

bool ClearMotionHints(wxWindow* pWnd)
{
    GdkWindow* pWindow = pWnd->GTKGetDrawingWindow();
    if (!pWindow)
        return false;
    const int nEvents = gdk_window_get_events(pWindow);
    gdk_window_set_events(pWindow, static_cast<GdkEventMask>(nEvents & ~GDK_POINTER_MOTION_HINT_MASK));
    return true;
}

} // namespace

void ReportEveryMotion(wxWindow* pWnd)
{
    if (!pWnd || ClearMotionHints(pWnd))
        return;
    // The event mask lives on the toolkit's window, which exists once the window is realized.
    pWnd->Bind(wxEVT_CREATE, [pWnd](wxWindowCreateEvent& event) {
        if (event.GetWindow() == pWnd)
            ClearMotionHints(pWnd);
        event.Skip();
    });
}
