// SPDX-License-Identifier: MIT
#include "offscreen.h"

#include "diagram_geometry.h"
#include "graphics/dc.h"
#include "graphics/gdi_testing.h"
#include "pixel_target.h"

#include <gtest/gtest.h>

namespace
{

const wxRect kSurface(0, 0, kDiagramWidth, kDiagramHeight);
constexpr int kSurfacePixels = kDiagramWidth * kDiagramHeight;

class OffscreenTest : public ::testing::Test
{
protected:
    OffscreenTest() : m_nObjectsBefore(GetLiveGdiObjectCount())
    {
        m_pSurfaceDC = m_offscreen.Create(kDiagramWidth, kDiagramHeight, m_window.GetDC());
    }
    ~OffscreenTest() override { m_offscreen.Release(); }

    // Copies the surface into a target larger than it, filled with the marker colour.
    wxImage CopyOut()
    {
        CPixelTarget target(300, 400);
        m_offscreen.CopyTo(target.GetDC());
        return target.Read();
    }

    int m_nObjectsBefore;
    CPixelTarget m_window;
    COffscreen m_offscreen;
    CDC* m_pSurfaceDC = nullptr;
};

int CountMarker(const wxImage& image)
{
    int nCount = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == CPixelTarget::kMarker && image.GetGreen(x, y) == CPixelTarget::kMarker)
                ++nCount;
    return nCount;
}

int CountWhite(const wxImage& image, const wxRect& rect)
{
    int nCount = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            nCount += IsWhite(image, x, y) ? 1 : 0;
    return nCount;
}

TEST_F(OffscreenTest, CopiesAWhiteSurfaceRightAfterCreation)
{
    ASSERT_NE(m_pSurfaceDC, nullptr);
    const wxImage image = CopyOut();
    EXPECT_EQ(CountWhite(image, kSurface), kSurfacePixels);
    // Exactly width x height at (0, 0): the rest of the target keeps its marker.
    EXPECT_EQ(CountMarker(image), 300 * 400 - kSurfacePixels);
}

TEST_F(OffscreenTest, ClearWhitensEveryPixelAgain)
{
    HPEN hPen = CreatePen(PS_SOLID, 4, RGB(255, 0, 0));
    HGDIOBJ hOld = m_pSurfaceDC->SelectObject(hPen);
    for (int y = 0; y < kDiagramHeight; y += 7)
    {
        m_pSurfaceDC->MoveTo(0, y);
        m_pSurfaceDC->LineTo(kDiagramWidth - 1, y);
    }
    m_pSurfaceDC->SelectObject(hOld);
    DeleteObject(hPen);
    ASSERT_LT(CountWhite(CopyOut(), kSurface), kSurfacePixels);

    m_offscreen.Clear();
    EXPECT_EQ(CountWhite(CopyOut(), kSurface), kSurfacePixels);
}

TEST_F(OffscreenTest, CopyingTwiceGivesTheSamePicture)
{
    RECT rc{10, 10, 100, 40};
    m_pSurfaceDC->DrawText(L"Am7", -1, &rc, DT_CENTER);
    m_pSurfaceDC->MoveTo(5, 300);
    m_pSurfaceDC->LineTo(200, 20);
    const wxImage first = CopyOut();
    EXPECT_EQ(CountDifferences(first, CopyOut()), 0);
    EXPECT_LT(CountWhite(first, kSurface), kSurfacePixels);
}

TEST_F(OffscreenTest, ReleaseFreesTheBitmap)
{
    EXPECT_EQ(GetLiveGdiObjectCount(), m_nObjectsBefore + 1);
    m_offscreen.Release();
    EXPECT_EQ(GetLiveGdiObjectCount(), m_nObjectsBefore);
}

} // namespace
