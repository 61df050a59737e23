// SPDX-License-Identifier: MIT
#include "screen_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

CScreenReader::CScreenReader()
    : m_pDisplay(XOpenDisplay(nullptr))
{
}

CScreenReader::~CScreenReader()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
    m_pDisplay = nullptr;
}

wxImage CScreenReader::Read(const wxRect& rect)
{
    if (!m_pDisplay || rect.IsEmpty())
        return wxImage();
    XImage* pImage = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), rect.x, rect.y,
                               static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), AllPlanes,
                               ZPixmap);
    if (!pImage)
        return wxImage();
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
        {
            const unsigned long nPixel = XGetPixel(pImage, x, y);
            image.SetRGB(x, y, static_cast<unsigned char>((nPixel & pImage->red_mask) >> 16),
                         static_cast<unsigned char>((nPixel & pImage->green_mask) >> 8),
                         static_cast<unsigned char>(nPixel & pImage->blue_mask));
        }
    XDestroyImage(pImage);
    return image;
}
