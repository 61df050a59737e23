// SPDX-License-Identifier: MIT
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

// Runs the steps one after another inside the modal loop that runs next, each once the
// events of the one before have been handled.
inline void RunInModalLoop(std::vector<std::function<void()>> steps, std::size_t nStep = 0)
{
    if (nStep >= steps.size())
        return;
    wxTheApp->CallAfter([steps, nStep] {
        steps[nStep]();
        RunInModalLoop(steps, nStep + 1);
    });
}

// Lets the toolkit handle what is queued (paints, sizes) without a modal loop of our own.
inline void Flush()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Lets the window reach the screen and paint itself before a test reads its pixels.
inline void WaitUntilShown(wxWindow* pWnd)
{
    for (int i = 0; i < 200 && !pWnd->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    for (int i = 0; i < 10; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The pixels of the window's client area as they are on the screen.
inline wxImage GrabClient(wxWindow* pWnd)
{
    pWnd->Update();
    const wxSize size = pWnd->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(pWnd);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

inline bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}
