// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/dc.h"
#include "toolkit_test_support.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>

// A device context over a memory bitmap of the test's own, filled with a marker
// colour, whose pixels the test reads back.
class CPixelTarget
{
public:
    static constexpr unsigned char kMarker = 0x80; // grey: never drawn by the diagram

    // nWidth x nHeight logical pixels of dScale x dScale device pixels each, as on a
    // scaled screen; Read gives the device pixels.
    CPixelTarget(int nWidth = 240, int nHeight = 320, double dScale = 1.0);
    virtual ~CPixelTarget();

    CDC* GetDC() { return &m_dc; }
    // The pixels as they are now.
    wxImage Read();

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_memoryDC;
    CDC m_dc;
};

// Not white: something was drawn there.
bool IsInked(const wxImage& image, int x, int y);
// Pixels differing between a and b inside the rectangle; -1 when the sizes differ.
int CountDifferences(const wxImage& a, const wxImage& b, const wxRect& rect);
int CountDifferences(const wxImage& a, const wxImage& b);
// The columns x0..x1 (inclusive) of row y as "W"hite, "K" black, "R"ed, "?" other.
std::string RowClasses(const wxImage& image, int x0, int x1, int y);
std::string ColumnClasses(const wxImage& image, int x, int y0, int y1);
