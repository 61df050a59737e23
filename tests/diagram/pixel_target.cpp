// SPDX-License-Identifier: MIT
#include "pixel_target.h"

#include "graphics_wx/gdi_wx.h"

#include <wx/brush.h>

CPixelTarget::CPixelTarget(int nWidth, int nHeight, double dScale)
{
    m_bitmap.CreateWithDIPSize(nWidth, nHeight, dScale, 24);
    m_memoryDC.SelectObject(m_bitmap);
    m_memoryDC.SetBackground(wxBrush(wxColour(kMarker, kMarker, kMarker)));
    m_memoryDC.Clear();
    m_dc.Attach(CreateDeviceOnWxDC(&m_memoryDC));
}

CPixelTarget::~CPixelTarget()
{
    m_dc.DeleteDC();
    m_memoryDC.SelectObject(wxNullBitmap);
}

wxImage CPixelTarget::Read()
{
    m_memoryDC.SelectObject(wxNullBitmap);
    wxImage image = m_bitmap.ConvertToImage();
    m_memoryDC.SelectObject(m_bitmap);
    return image;
}

namespace
{

char Classify(const wxImage& image, int x, int y)
{
    if (IsWhite(image, x, y))
        return 'W';
    if (IsBlack(image, x, y))
        return 'K';
    if (IsRed(image, x, y))
        return 'R';
    return '?';
}

} // namespace

bool IsInked(const wxImage& image, int x, int y)
{
    return !IsWhite(image, x, y);
}

int CountDifferences(const wxImage& a, const wxImage& b, const wxRect& rect)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    int nCount = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                ++nCount;
    return nCount;
}

int CountDifferences(const wxImage& a, const wxImage& b)
{
    return CountDifferences(a, b, wxRect(a.GetSize()));
}

std::string RowClasses(const wxImage& image, int x0, int x1, int y)
{
    std::string str;
    for (int x = x0; x <= x1; ++x)
        str += Classify(image, x, y);
    return str;
}

std::string ColumnClasses(const wxImage& image, int x, int y0, int y1)
{
    std::string str;
    for (int y = y0; y <= y1; ++y)
        str += Classify(image, x, y);
    return str;
}
