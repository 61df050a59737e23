// SPDX-License-Identifier: MIT
#pragma once

#include "pixel_classes.h"
#include "wait_until.h"
#include "x_display.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

#include <functional>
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

// Enter, as the dialog's key hook sees it.
inline void PressEnter(wxWindow* pWnd)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_RETURN;
    pWnd->GetEventHandler()->ProcessEvent(key);
}

// Handles the toolkit's events until test is true or nTimeoutMs have passed.
template <class Test>
bool PumpUntil(Test&& test, int nTimeoutMs)
{
    return WaitUntil(
        [&] {
            Flush();
            return test();
        },
        nTimeoutMs, 5);
}

// Lets the window reach the screen and paint what it has to paint before a test reads
// its pixels.
inline bool WaitUntilShown(wxWindow* pWnd)
{
    const bool bShown = PumpUntil([&] { return pWnd->IsShownOnScreen(); }, kPatienceMs);
    pWnd->Update();
    Flush();
    return bShown;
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

inline wxImage ToWxImage(const CScreenImage& screen)
{
    wxImage image(screen.m_nWidth, screen.m_nHeight);
    if (screen.m_nWidth > 0 && screen.m_nHeight > 0)
        std::copy(screen.m_rgb.begin(), screen.m_rgb.end(), image.GetData());
    return image;
}

inline CRgb RgbAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The classes of pixel_classes.h for a pixel of an image.
inline bool IsWhite(const wxImage& image, int x, int y)
{
    return IsWhite(RgbAt(image, x, y));
}
inline bool IsBlack(const wxImage& image, int x, int y)
{
    return IsBlack(RgbAt(image, x, y));
}
inline bool IsRed(const wxImage& image, int x, int y)
{
    return IsRed(RgbAt(image, x, y));
}
