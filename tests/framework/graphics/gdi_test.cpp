// SPDX-License-Identifier: MIT
#include "graphics/gdi.h"

#include "graphics/dc.h"
#include "graphics/gdi_testing.h"
#include "pixel_target.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cwchar>
#include <string>

namespace
{

// A white 60 x 60 memory surface drawn through the handle functions.
class GdiTest : public ::testing::Test
{
protected:
    GdiTest()
    {
        m_hdc = CreateCompatibleDC(m_window.GetDC()->GetSafeHdc());
        m_hBitmap = CreateCompatibleBitmap(m_window.GetDC()->GetSafeHdc(), 60, 60);
        m_hOldBitmap = SelectObject(m_hdc, m_hBitmap);
        PatBlt(m_hdc, 0, 0, 60, 60, WHITENESS);
    }
    ~GdiTest() override
    {
        SelectObject(m_hdc, m_hOldBitmap);
        DeleteDC(m_hdc);
        DeleteObject(m_hBitmap);
    }

    wxImage Read()
    {
        CPixelTarget target(60, 60);
        BitBlt(target.GetDC()->GetSafeHdc(), 0, 0, 60, 60, m_hdc, 0, 0, SRCCOPY);
        return target.Read();
    }

    CPixelTarget m_window;
    HDC m_hdc = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};

struct LineCase
{
    int nWidth;
    int nFirst; // first column (row) covered across a line at 20
    int nCount; // columns (rows) covered across it
};

// Axis-aligned lines cover whole pixels from end to end, both ends included, and their
// width starts width / 2 before the line, whichever way they are drawn.
TEST_F(GdiTest, AxisAlignedLinesCoverExactPixels)
{
    const LineCase kCases[] = {{0, 20, 1}, {1, 20, 1}, {2, 19, 2}, {3, 19, 3}, {4, 18, 4}};
    for (const LineCase& c : kCases)
    {
        PatBlt(m_hdc, 0, 0, 60, 60, WHITENESS);
        HPEN hPen = CreatePen(PS_SOLID, c.nWidth, RGB(0, 0, 0));
        HGDIOBJ hOld = SelectObject(m_hdc, hPen);
        MoveToEx(m_hdc, 20, 10, nullptr);
        LineTo(m_hdc, 20, 30); // down
        MoveToEx(m_hdc, 50, 40, nullptr);
        LineTo(m_hdc, 30, 40); // leftwards
        SelectObject(m_hdc, hOld);
        DeleteObject(hPen);

        const wxImage image = Read();
        const std::string strAcross = "W" + std::string(c.nCount, 'K') + "W";
        EXPECT_EQ(RowClasses(image, c.nFirst - 1, c.nFirst + c.nCount, 20), strAcross) << "width " << c.nWidth;
        EXPECT_EQ(ColumnClasses(image, 40, c.nFirst + 19, c.nFirst + 20 + c.nCount), strAcross) << "width " << c.nWidth;
        EXPECT_EQ(ColumnClasses(image, 20, 9, 31), "W" + std::string(21, 'K') + "W") << "width " << c.nWidth;
        EXPECT_EQ(RowClasses(image, 29, 51, 40), "W" + std::string(21, 'K') + "W") << "width " << c.nWidth;
    }
}

// On a scaled screen a window's bitmap has its device pixels: a line of width w covers
// scale x w device pixels across, and round shapes are drawn at the finer resolution,
// not as an enlargement of logical pixels.
TEST(GdiScaledTest, BitmapOfAScaledWindowIsDrawnAtTheDevicePixels)
{
    constexpr int kScale = 2;
    CPixelTarget window(60, 60, kScale);
    HDC hdc = CreateCompatibleDC(window.GetDC()->GetSafeHdc());
    HBITMAP hBitmap = CreateCompatibleBitmap(window.GetDC()->GetSafeHdc(), 60, 60);
    ASSERT_NE(hBitmap, nullptr);
    HGDIOBJ hOldBitmap = SelectObject(hdc, hBitmap);
    PatBlt(hdc, 0, 0, 60, 60, WHITENESS);

    const LineCase kCases[] = {{1, 10, 1}, {2, 19, 2}, {4, 28, 4}};
    int x = 10;
    for (const LineCase& c : kCases)
    {
        HPEN hPen = CreatePen(PS_SOLID, c.nWidth, RGB(0, 0, 0));
        HGDIOBJ hOld = SelectObject(hdc, hPen);
        MoveToEx(hdc, x, 5, nullptr);
        LineTo(hdc, x, 30);
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
        x += 10;
    }
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    Ellipse(hdc, 40, 40, 48, 48);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hBrush);

    ASSERT_TRUE(BitBlt(window.GetDC()->GetSafeHdc(), 0, 0, 60, 60, hdc, 0, 0, SRCCOPY));
    SelectObject(hdc, hOldBitmap);
    DeleteDC(hdc);
    DeleteObject(hBitmap);

    const wxImage image = window.Read();
    ASSERT_EQ(image.GetWidth(), 60 * kScale);
    ASSERT_EQ(image.GetHeight(), 60 * kScale);
    for (const LineCase& c : kCases)
    {
        const int nFirst = c.nFirst * kScale;
        const int nCount = c.nCount * kScale;
        EXPECT_EQ(RowClasses(image, nFirst - 1, nFirst + nCount, 20 * kScale), "W" + std::string(nCount, 'K') + "W")
            << "width " << c.nWidth;
        EXPECT_EQ(ColumnClasses(image, nFirst, 5 * kScale - 1, 31 * kScale),
                  "W" + std::string(26 * kScale, 'K') + "W")
            << "width " << c.nWidth;
    }
    // Blocks of device pixels that stand for one logical pixel and are not all alike.
    int nMixed = 0;
    for (int y = 38; y < 50; ++y)
        for (int x0 = 38; x0 < 50; ++x0)
        {
            const std::string strTop = RowClasses(image, x0 * kScale, x0 * kScale + kScale - 1, y * kScale);
            const std::string strBottom = RowClasses(image, x0 * kScale, x0 * kScale + kScale - 1, y * kScale + 1);
            nMixed += strTop != std::string(kScale, strTop[0]) || strBottom != strTop ? 1 : 0;
        }
    EXPECT_GT(nMixed, 0) << "the dot is an enlargement of logical pixels";
}

TEST_F(GdiTest, LineToMovesTheCurrentPosition)
{
    MoveToEx(m_hdc, 5, 5, nullptr);
    LineTo(m_hdc, 5, 15);
    LineTo(m_hdc, 15, 15);
    POINT pt;
    MoveToEx(m_hdc, 0, 0, &pt);
    EXPECT_EQ(pt.x, 15);
    EXPECT_EQ(pt.y, 15);
    const wxImage image = Read();
    EXPECT_TRUE(IsBlack(image, 5, 10));
    EXPECT_TRUE(IsBlack(image, 10, 15));
}

TEST_F(GdiTest, EllipseIsOutlinedWithThePenAndFilledWithTheBrush)
{
    HPEN hPen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(m_hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(m_hdc, hBrush);
    Ellipse(m_hdc, 10, 10, 50, 50);
    SelectObject(m_hdc, hOldPen);
    SelectObject(m_hdc, hOldBrush);
    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_TRUE(DeleteObject(hBrush));

    const wxImage image = Read();
    EXPECT_TRUE(IsBlack(image, 30, 30));
    EXPECT_TRUE(IsRed(image, 30, 10) || IsRed(image, 30, 11));
    EXPECT_TRUE(IsWhite(image, 12, 12));
    EXPECT_TRUE(IsWhite(image, 30, 52));
}

// The layer's ellipses, drawn from coverage made once, are the toolkit's own path's
// pixels: on white, over lines, in any colour, for odd and even pens.
TEST_F(GdiTest, EllipsesAreTheToolkitsOwnPixels)
{
    struct SEllipseCase
    {
        int nLeft, nTop, nRight, nBottom, nPen;
        COLORREF crPen, crFill;
    };
    const SEllipseCase kEllipses[] = {
        {10, 10, 18, 18, 1, RGB(0, 0, 0), RGB(0, 0, 0)},   {10, 21, 18, 29, 1, RGB(0, 0, 0), RGB(255, 255, 255)},
        {30, 36, 38, 44, 1, RGB(255, 0, 0), RGB(0, 0, 0)}, {3, 40, 23, 52, 2, RGB(0, 0, 0), RGB(255, 255, 255)},
        {40, 4, 52, 26, 3, RGB(0, 0, 255), RGB(255, 0, 0)},
    };
    // Lines under them: a two-pixel string and a one-pixel fret.
    auto lines = [](auto fill)
    {
        fill(13, 0, 2, 60);
        fill(0, 25, 60, 1);
    };
    HPEN hString = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(m_hdc, hString);
    lines([this](int x, int y, int nWidth, int nHeight)
          {
              // A line of the layer covers the pixels it is drawn through.
              if (nWidth == 2)
              {
                  MoveToEx(m_hdc, x + 1, y, nullptr);
                  LineTo(m_hdc, x + 1, y + nHeight - 1);
              }
              else
              {
                  HPEN hThin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
                  HGDIOBJ hOld = SelectObject(m_hdc, hThin);
                  MoveToEx(m_hdc, x, y, nullptr);
                  LineTo(m_hdc, x + nWidth - 1, y);
                  SelectObject(m_hdc, hOld);
                  DeleteObject(hThin);
              }
          });
    SelectObject(m_hdc, hOldPen);
    DeleteObject(hString);
    for (const SEllipseCase& c : kEllipses)
    {
        HPEN hPen = CreatePen(PS_SOLID, c.nPen, c.crPen);
        HBRUSH hBrush = CreateSolidBrush(c.crFill);
        HGDIOBJ hOld = SelectObject(m_hdc, hPen);
        HGDIOBJ hOldBrush = SelectObject(m_hdc, hBrush);
        Ellipse(m_hdc, c.nLeft, c.nTop, c.nRight, c.nBottom);
        SelectObject(m_hdc, hOld);
        SelectObject(m_hdc, hOldBrush);
        DeleteObject(hPen);
        DeleteObject(hBrush);
    }
    const wxImage drawn = Read();

    wxBitmap bitmap(60, 60, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        lines([&dc](int x, int y, int nWidth, int nHeight) { dc.DrawRectangle(x, y, nWidth, nHeight); });
        auto colour = [](COLORREF cr) { return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr)); };
        for (const SEllipseCase& c : kEllipses)
        {
            dc.SetPen(wxPen(colour(c.crPen), c.nPen));
            dc.SetBrush(wxBrush(colour(c.crFill)));
            dc.DrawEllipse(c.nLeft, c.nTop, c.nRight - c.nLeft, c.nBottom - c.nTop);
        }
    }
    const wxImage expected = bitmap.ConvertToImage();
    EXPECT_EQ(CountDifferences(drawn, expected), 0);
    EXPECT_TRUE(IsBlack(drawn, 14, 14) && IsWhite(drawn, 14, 25) && IsRed(drawn, 46, 15)) << "the ellipses are there";
}

TEST_F(GdiTest, TextIsPlacedAndClippedByTheFormat)
{
    auto inkColumns = [](const wxImage& image, int* pLeft, int* pRight)
    {
        *pLeft = 1000;
        *pRight = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (IsInked(image, x, y))
                {
                    *pLeft = std::min(*pLeft, x);
                    *pRight = std::max(*pRight, x);
                }
    };
    int nLeft = 0;
    int nRight = 0;

    RECT rc{20, 10, 40, 30};
    EXPECT_GT(DrawTextW(m_hdc, L"WWWW", -1, &rc, DT_NOCLIP), 0);
    inkColumns(Read(), &nLeft, &nRight);
    EXPECT_GE(nLeft, 20);
    EXPECT_LE(nLeft, 22);
    EXPECT_GT(nRight, 40) << "not clipped";

    PatBlt(m_hdc, 0, 0, 60, 60, WHITENESS);
    DrawTextW(m_hdc, L"WWWW", 2, &rc, DT_CENTER | DT_NOCLIP);
    inkColumns(Read(), &nLeft, &nRight);
    EXPECT_NEAR((nLeft + nRight) / 2.0, 30.0, 1.5) << "centred, two characters";

    PatBlt(m_hdc, 0, 0, 60, 60, WHITENESS);
    DrawTextW(m_hdc, L"WWWW", -1, &rc, DT_LEFT);
    inkColumns(Read(), &nLeft, &nRight);
    EXPECT_GE(nLeft, 20);
    EXPECT_LE(nRight, 39) << "clipped to the rectangle";
}

// A positive LOGFONT height is the line height: the name font's 18 pixels hold a line.
TEST_F(GdiTest, FontHeightIsTheLineHeight)
{
    for (LONG nHeight : {12, 18, 30})
    {
        LOGFONTW logFont{};
        logFont.lfHeight = nHeight;
        logFont.lfWeight = FW_BOLD;
        std::wcscpy(logFont.lfFaceName, L"Arial");
        HFONT hFont = CreateFontIndirectW(&logFont);
        ASSERT_NE(hFont, nullptr);
        HGDIOBJ hOld = SelectObject(m_hdc, hFont);
        RECT rc{0, 0, 60, 60};
        const int nLine = DrawTextW(m_hdc, L"Ag", -1, &rc, DT_NOCLIP);
        SelectObject(m_hdc, hOld);
        DeleteObject(hFont);
        EXPECT_LE(nLine, nHeight);
        EXPECT_GE(nLine, nHeight - 1);
    }
}

TEST_F(GdiTest, BitBltCopiesExactlyTheRectangle)
{
    CPixelTarget target(60, 60);
    EXPECT_TRUE(BitBlt(target.GetDC()->GetSafeHdc(), 10, 20, 30, 5, m_hdc, 0, 0, SRCCOPY));
    const wxImage image = target.Read();
    int nWhite = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            nWhite += IsWhite(image, x, y) ? 1 : 0;
    EXPECT_EQ(nWhite, 30 * 5);
    EXPECT_TRUE(IsWhite(image, 10, 20));
    EXPECT_TRUE(IsWhite(image, 39, 24));
    EXPECT_FALSE(IsWhite(image, 40, 24));
    EXPECT_FALSE(IsWhite(image, 10, 25));
}

// SelectObject hands back what it replaced, of the same kind; objects still selected
// cannot be deleted, default objects never.
TEST_F(GdiTest, SelectionAndDeletion)
{
    const int nBefore = GetLiveGdiObjectCount();
    HPEN hPen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 0));
    LOGFONTW logFont{};
    logFont.lfHeight = 18;
    logFont.lfWeight = FW_BOLD;
    HFONT hFont = CreateFontIndirectW(&logFont);
    ASSERT_TRUE(hPen && hBrush && hFont);
    EXPECT_EQ(GetLiveGdiObjectCount(), nBefore + 3);

    HGDIOBJ hDefaultPen = SelectObject(m_hdc, hPen);
    HGDIOBJ hDefaultBrush = SelectObject(m_hdc, hBrush);
    HGDIOBJ hDefaultFont = SelectObject(m_hdc, hFont);
    ASSERT_TRUE(hDefaultPen && hDefaultBrush && hDefaultFont);
    EXPECT_NE(hDefaultPen, hDefaultBrush);

    EXPECT_FALSE(DeleteObject(hPen)) << "still selected";
    EXPECT_FALSE(DeleteObject(hFont)) << "still selected";
    EXPECT_EQ(GetLiveGdiObjectCount(), nBefore + 3);

    EXPECT_EQ(SelectObject(m_hdc, hDefaultPen), hPen);
    EXPECT_EQ(SelectObject(m_hdc, hDefaultBrush), hBrush);
    EXPECT_EQ(SelectObject(m_hdc, hDefaultFont), hFont);
    EXPECT_FALSE(DeleteObject(hDefaultPen)) << "a default object";
    EXPECT_EQ(SelectObject(m_hdc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(nullptr, hPen), nullptr);

    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_TRUE(DeleteObject(hBrush));
    EXPECT_TRUE(DeleteObject(hFont));
    EXPECT_EQ(GetLiveGdiObjectCount(), nBefore);
    EXPECT_EQ(CreatePen(12345, 1, 0), nullptr);
}

TEST_F(GdiTest, ABitmapLivesInOneMemoryDeviceContextAtATime)
{
    HDC hOther = CreateCompatibleDC(m_hdc);
    EXPECT_EQ(SelectObject(hOther, m_hBitmap), nullptr);
    EXPECT_FALSE(DeleteObject(m_hBitmap)) << "selected into the surface";
    DeleteDC(hOther);
}

// The device context wrapper deletes what is attached to it.
TEST(CDC, DeletesItsDeviceContextWithIt)
{
    CPixelTarget window;
    const int nBefore = GetLiveGdiObjectCount();
    HBITMAP hBitmap = CreateCompatibleBitmap(window.GetDC()->GetSafeHdc(), 8, 8);
    {
        CDC dc;
        EXPECT_TRUE(dc.Attach(CreateCompatibleDC(nullptr)));
        HDC hSecond = CreateCompatibleDC(nullptr);
        EXPECT_FALSE(dc.Attach(hSecond)) << "one at a time";
        DeleteDC(hSecond);
        dc.SelectObject(hBitmap);
        EXPECT_FALSE(DeleteObject(hBitmap));
    }
    EXPECT_TRUE(DeleteObject(hBitmap)) << "the device context went and let go of it";
    EXPECT_EQ(GetLiveGdiObjectCount(), nBefore);
}

} // namespace
