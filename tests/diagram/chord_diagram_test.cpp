// SPDX-License-Identifier: MIT
#include "chord_diagram.h"

#include "chord.h"
#include "diagram_geometry.h"
#include "graphics/gdi_testing.h"
#include "pixel_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{

// The layout in surface pixels as one measures it on the screen; the tests below find
// the same places through the geometry header.
static_assert(StringX(5) == 25 && StringX(0) == 95);
static_assert(FretLineY(0) == 70 && FretLineY(CChord::kFretRowCount) == 170);
static_assert(kDiagramLeft + kLabelBox.nLeft == 105 && kDiagramTop + kLabelBox.nTop == 72 &&
              kDiagramLeft + kLabelBox.nRight == 145 && kDiagramTop + kLabelBox.nBottom == 82);
static_assert(kDiagramLeft + kNameBox.nLeft == 45 && kDiagramTop + kNameBox.nTop == 30 &&
              kDiagramLeft + kNameBox.nRight == 75 && kDiagramTop + kNameBox.nBottom == 40);
static_assert(kNameLineHeight == 18);
static_assert(kMarkHalfWidth == 4 && kDiagramTop + kMarkTop == 56 && kDiagramTop + kMarkBottom == 64);
static_assert(FretLineY(0) + kMarkTop == 76 && FretLineY(4) + kMarkBottom == 164, "the dots of frets 1 and 5");

// Row 100, halfway between the first two fret lines: on a board without a chord only the
// strings cross it.
constexpr int kBareRow = FretLineY(1) + kFretRowHeight / 2;
// The open and muted marks' row, through their centres.
constexpr int kMarkRow = kDiagramTop + kMarkCentre;
// Where the name is looked for: everything above the open and muted marks.
const wxRect kAboveTheMarks(0, 0, kDiagramWidth, kDiagramTop + kMarkTop - 4);
// The centre of the dot for fret nFret.
constexpr int DotCentreY(int nFret)
{
    return FretLineY(nFret - 1) + kMarkCentre;
}
// Right of a slot's string, halfway to the next one.
constexpr int BetweenStrings(int nSlot)
{
    return StringX(nSlot) + kStringSpacing / 2;
}

constexpr int kStringX[CChord::kStringCount] = {StringX(0), StringX(1), StringX(2),
                                               StringX(3), StringX(4), StringX(5)}; // by slot
constexpr int kFretRows[CChord::kFretRowCount] = {FretLineY(1), FretLineY(2), FretLineY(3), FretLineY(4), FretLineY(5)};

bool IsFretRow(int y)
{
    return std::find(std::begin(kFretRows), std::end(kFretRows), y) != std::end(kFretRows);
}

// Column x between the nut and the last fret line, leaving out the fret lines' rows:
// 95 pixel classes.
constexpr int kRowsOffFretLines = FretLineY(CChord::kFretRowCount) - FretLineY(0) - CChord::kFretRowCount;
static_assert(kRowsOffFretLines == 95);
std::string ColumnOffFretLines(const wxImage& image, int x)
{
    std::string str;
    for (int y = FretLineY(0) + 1; y < FretLineY(CChord::kFretRowCount); ++y)
        if (!IsFretRow(y))
            str += ColumnClasses(image, x, y, y);
    return str;
}
const std::string kWhiteColumn(kRowsOffFretLines, 'W');

struct InkBox
{
    int nLeft = 1 << 20, nTop = 1 << 20, nRight = -1, nBottom = -1;
    bool IsEmpty() const { return nRight < 0; }
};

InkBox FindInk(const wxImage& image, const wxRect& rect)
{
    InkBox box;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (IsInked(image, x, y))
            {
                box.nLeft = std::min(box.nLeft, x);
                box.nTop = std::min(box.nTop, y);
                box.nRight = std::max(box.nRight, x);
                box.nBottom = std::max(box.nBottom, y);
            }
    return box;
}

// A renderer built against a window-like device context, drawing into a target of the
// test's own whose pixels are read back.
class ChordDiagramTest : public ::testing::Test
{
protected:
    ChordDiagramTest() : m_pDiagram(std::make_unique<CChordDiagram>(m_window.GetDC())) {}

    wxImage Draw(const CChord* pChord, unsigned nMask)
    {
        CPixelTarget target;
        m_pDiagram->Draw(pChord, target.GetDC(), nMask);
        return target.Read();
    }
    wxImage DrawLine(const wchar_t* pszLine, unsigned nMask = 0)
    {
        const CChord chord(pszLine);
        return Draw(&chord, nMask);
    }

    CPixelTarget m_window;
    std::unique_ptr<CChordDiagram> m_pDiagram;
};

// Each string across row kBareRow (no fret line, no mark there): which columns it covers,
// in which colour, for the masks that light none, all, one, and bits above slot 5.
TEST_F(ChordDiagramTest, StringsHaveThePenOfTheirSlotAndBit)
{
    const unsigned kMasks[] = {0x00, 0x3F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x15, 0x2A};
    for (unsigned nMask : kMasks)
    {
        const wxImage image = Draw(nullptr, nMask);
        for (int nSlot = 0; nSlot < 6; ++nSlot)
        {
            const bool bLit = (nMask & (1u << nSlot)) != 0;
            const int nWidth = nSlot >= 3 ? (bLit ? 4 : 2) : (bLit ? 2 : 1);
            const int x = kStringX[nSlot];
            const int nFirst = x - nWidth / 2;
            const char cInk = bLit ? 'R' : 'K';
            std::string strExpected = "W" + std::string(nWidth, cInk) + "W";
            EXPECT_EQ(RowClasses(image, nFirst - 1, nFirst + nWidth, kBareRow), strExpected)
                << "mask " << nMask << " slot " << nSlot;

            // The string runs from the nut (y 70) down to the last fret line (y 170), both
            // included; off the fret lines it keeps its colour all the way.
            EXPECT_EQ(ColumnOffFretLines(image, x), std::string(kRowsOffFretLines, cInk))
                << "mask " << nMask << " slot " << nSlot;
            EXPECT_TRUE(IsWhite(image, x, FretLineY(CChord::kFretRowCount) + 1)) << "slot " << nSlot;
            EXPECT_TRUE(IsWhite(image, x, FretLineY(0) - 2)) << "slot " << nSlot;
        }
        // Left of the nut and fret lines (which start at x 25) the string of slot 5 shows
        // that it reaches both ends: columns 23 and 24 red when lit, white and black when not.
        const std::string strEnds = (nMask & 0x20) ? "RR" : "WK";
        EXPECT_EQ(RowClasses(image, kDiagramLeft - 2, kDiagramLeft - 1, FretLineY(0)), strEnds) << "mask " << nMask;
        EXPECT_EQ(RowClasses(image, kDiagramLeft - 2, kDiagramLeft - 1, FretLineY(CChord::kFretRowCount)), strEnds)
            << "mask " << nMask;
    }
}

TEST_F(ChordDiagramTest, BitsAboveSlotFiveChangeNothing)
{
    const wchar_t* pszChord = L"G;G (3fr);3;1,3,3,2,1,1";
    for (unsigned nMask : {0x00u, 0x08u, 0x3Fu})
        for (unsigned nHigh : {0x40u, 0x80u, 0xFFFFFFC0u})
            EXPECT_EQ(CountDifferences(DrawLine(pszChord, nMask), DrawLine(pszChord, nMask | nHigh)), 0)
                << nMask << " | " << nHigh;
}

// The nut, the five fret lines, exact to the row and the column.
TEST_F(ChordDiagramTest, NutAndFretLinesLieOnTheirRows)
{
    const wxImage image = Draw(nullptr, 0);
    for (int y : kFretRows)
    {
        // x 24 is the left column of the 2-pixel string of slot 5.
        EXPECT_EQ(RowClasses(image, kDiagramLeft - 2, kDiagramLeft + kBoardWidth + 1, y),
                  "W" + std::string(kBoardWidth + 2, 'K') + "W")
            << "fret line " << y;
        EXPECT_TRUE(IsWhite(image, 30, y - 1)) << y;
        EXPECT_TRUE(IsWhite(image, 30, y + 1)) << y;
    }
    // Two pixels at the nut: its row and the one above.
    EXPECT_EQ(ColumnClasses(image, 30, FretLineY(0) - 3, FretLineY(0) + 2), "WWKKWW");
    EXPECT_EQ(RowClasses(image, kDiagramLeft - 1, kDiagramLeft + kBoardWidth + 1, FretLineY(0) - 1),
              "W" + std::string(kBoardWidth + 1, 'K') + "W");
}

struct NutCase
{
    const wchar_t* pszLine;
    bool bLabel;
};

TEST_F(ChordDiagramTest, NutIsThinAndTheLabelShownAwayFromPositionZero)
{
    const NutCase kCases[] = {
        {L"C;C;0;-1,3,2,0,1,0", false},
        {L"G;G (3fr);3;1,3,3,2,1,1", true},
        {L"A;A (5fr);5;1,3,3,2,1,1", true},
        {L"A;A (-2fr);-2;1,3,3,2,1,1", true},
        {L"A;A (1fr);1;1,3,3,2,1,1", true},
    };
    for (const NutCase& c : kCases)
    {
        const wxImage image = DrawLine(c.pszLine);
        const std::wstring strLine = c.pszLine;
        const std::string strWhat(strLine.begin(), strLine.end());
        EXPECT_EQ(ColumnClasses(image, 30, FretLineY(0) - 3, FretLineY(0) + 2), c.bLabel ? "WWWKWW" : "WWKKWW")
            << strWhat;
        const InkBox label = FindInk(image, wxRect(wxPoint(100, 60), wxPoint(239, 100)));
        if (!c.bLabel)
        {
            EXPECT_TRUE(label.IsEmpty()) << strWhat;
            continue;
        }
        ASSERT_FALSE(label.IsEmpty()) << strWhat;
        // Drawn from the label rectangle's top-left corner (105, 72), not clipped to it.
        const int xLabel = kDiagramLeft + kLabelBox.nLeft;
        const int yLabel = kDiagramTop + kLabelBox.nTop;
        EXPECT_GE(label.nLeft, xLabel) << strWhat;
        EXPECT_LE(label.nLeft, xLabel + 2) << strWhat;
        EXPECT_GE(label.nTop, yLabel) << strWhat;
        EXPECT_LE(label.nTop, yLabel + 4) << strWhat;
    }
}

TEST_F(ChordDiagramTest, BareBoardWithoutChord)
{
    const wxImage image = Draw(nullptr, 0);
    EXPECT_TRUE(FindInk(image, wxRect(0, 0, kDiagramWidth, FretLineY(0) - 1)).IsEmpty()) << "no name, no open or muted marks";
    EXPECT_TRUE(FindInk(image, wxRect(100, 0, kDiagramWidth - 100, kDiagramHeight)).IsEmpty()) << "no label";
    const int yBelow = FretLineY(CChord::kFretRowCount) + 2;
    EXPECT_TRUE(FindInk(image, wxRect(0, yBelow, kDiagramWidth, kDiagramHeight - yBelow)).IsEmpty());
    // No dots: between the strings every row is white.
    EXPECT_EQ(ColumnOffFretLines(image, BetweenStrings(5)), kWhiteColumn);
    EXPECT_EQ(ColumnOffFretLines(image, BetweenStrings(3)), kWhiteColumn);
}

// A dot for fret f of slot s is centred at (x, 60 + 20f): rows 1 to 5 between the
// lines, 6 below the last line.
TEST_F(ChordDiagramTest, DotsAreCentredInTheirRows)
{
    const wxImage image = DrawLine(L"X;X;0;1,2,3,4,5,6");
    for (int nSlot = 0; nSlot < 6; ++nSlot)
    {
        const int nFret = 6 - nSlot;
        const int x = kStringX[nSlot];
        const int yCentre = DotCentreY(nFret);
        // Solid black across the middle, white beyond the 8-pixel box.
        EXPECT_EQ(RowClasses(image, x - 6, x + 6, yCentre), "WW?KKKKKKK?WW") << "fret " << nFret;
        EXPECT_EQ(ColumnClasses(image, x + 2, yCentre - 6, yCentre + 6), "WW??KKKKK??WW") << "fret " << nFret;
        const InkBox dot = FindInk(image, wxRect(x + 3, yCentre - 9, 8, 19));
        EXPECT_EQ(dot.nTop + dot.nBottom, 2 * yCentre) << "fret " << nFret;
    }
    // Fret 6 (slot 0) lies below the last fret line, within y 176 to 184.
    const int yLastLine = FretLineY(CChord::kFretRowCount);
    const InkBox low =
        FindInk(image, wxRect(wxPoint(StringX(0) - 5, yLastLine + 1), wxPoint(StringX(0) + 5, kDiagramHeight - 1)));
    EXPECT_EQ(low.nTop, yLastLine + kMarkTop);
    EXPECT_EQ(low.nBottom, yLastLine + kMarkBottom);
}

TEST_F(ChordDiagramTest, MutedStringsShowCrossesAboveTheNut)
{
    const wxImage image = DrawLine(L"X;X;0;-1,-1,-1,-1,-1,-1");
    for (int nSlot = 0; nSlot < 6; ++nSlot)
    {
        const int x = kStringX[nSlot];
        // Both diagonals through (x, 60), the box's four corners reached, its middles not.
        EXPECT_TRUE(IsInked(image, x, kMarkRow)) << nSlot;
        for (int dx : {-3, 3})
            for (int dy : {-3, 3})
                EXPECT_TRUE(IsInked(image, x + dx, kMarkRow + dy)) << nSlot;
        EXPECT_TRUE(IsWhite(image, x, kMarkRow - 3) && IsWhite(image, x, kMarkRow + 3)) << nSlot;
        EXPECT_TRUE(IsWhite(image, x - 3, kMarkRow) && IsWhite(image, x + 3, kMarkRow)) << nSlot;
        const InkBox cross = FindInk(image, wxRect(x - 6, kDiagramTop, 13, 18));
        EXPECT_GE(cross.nTop, kDiagramTop + kMarkTop - 1);
        EXPECT_LE(cross.nBottom, kDiagramTop + kMarkBottom + 1);
    }
    EXPECT_EQ(ColumnOffFretLines(image, BetweenStrings(5)), kWhiteColumn) << "no dots";
    EXPECT_EQ(ColumnOffFretLines(image, StringX(0) + 2), kWhiteColumn) << "no dots";
}

TEST_F(ChordDiagramTest, OpenStringsShowWhiteCirclesAboveTheNut)
{
    const wxImage image = DrawLine(L"X;X;0;0,0,0,0,0,0");
    for (int nSlot = 0; nSlot < 6; ++nSlot)
    {
        const int x = kStringX[nSlot];
        // A ring: outlined at radius 4, white inside.
        EXPECT_EQ(RowClasses(image, x - 1, x + 1, kMarkRow), "WWW") << nSlot;
        EXPECT_TRUE(IsInked(image, x - kMarkHalfWidth, kMarkRow) && IsInked(image, x + kMarkHalfWidth, kMarkRow))
            << nSlot;
        EXPECT_TRUE(IsInked(image, x, kDiagramTop + kMarkTop) && IsInked(image, x, kDiagramTop + kMarkBottom)) << nSlot;
        EXPECT_TRUE(IsWhite(image, x - kMarkHalfWidth - 2, kMarkRow) && IsWhite(image, x, kDiagramTop + kMarkTop - 2))
            << nSlot;
    }
    EXPECT_EQ(ColumnOffFretLines(image, BetweenStrings(5)), kWhiteColumn) << "no dots";
}

TEST_F(ChordDiagramTest, NameIsCentredOnTheStringsAndSpillsBothWays)
{
    struct NameCase
    {
        const wchar_t* pszLine;
        bool bWide;
    };
    const NameCase kCases[] = {
        {L"C;C;0;-1,3,2,0,1,0", false},
        {L"C;Cmaj7(add9)/G#;0;-1,3,2,0,1,0", true},
    };
    for (const NameCase& c : kCases)
    {
        const wxImage image = DrawLine(c.pszLine);
        const InkBox name = FindInk(image, kAboveTheMarks);
        ASSERT_FALSE(name.IsEmpty());
        EXPECT_NEAR((name.nLeft + name.nRight) / 2.0, kDiagramLeft + (kNameBox.nLeft + kNameBox.nRight) / 2.0, 1.5);
        // In the 18-pixel line from y 30, below the 10-pixel rectangle, not cut.
        EXPECT_GE(name.nTop, kDiagramTop + kNameBox.nTop);
        EXPECT_LE(name.nBottom, kDiagramTop + kNameBox.nTop + kNameLineHeight);
        EXPECT_GT(name.nBottom, kDiagramTop + kNameBox.nBottom) << "drawn below the name rectangle";
        if (c.bWide)
        {
            EXPECT_LT(name.nLeft, kDiagramLeft + kNameBox.nLeft);
            EXPECT_GT(name.nRight, kDiagramLeft + kNameBox.nRight);
        }
    }
}

// Bold 18-pixel line: a capital stands about 12 pixels tall with thick stems.
TEST_F(ChordDiagramTest, NameIsBoldAtLineHeightEighteen)
{
    const wxImage image = DrawLine(L"H;H;0;0,0,0,0,0,0");
    const InkBox name = FindInk(image, kAboveTheMarks);
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_GE(name.nBottom - name.nTop + 1, 10);
    EXPECT_LE(name.nBottom - name.nTop + 1, 14);
    // Above the crossbar a row meets the two stems only.
    const std::string strRow = RowClasses(image, name.nLeft, name.nRight, name.nTop + 2);
    EXPECT_NE(strRow.find("KK"), std::string::npos) << strRow << ": the stems of a bold H";
}

TEST_F(ChordDiagramTest, MarksAndNameIgnoreTheMask)
{
    const wchar_t* pszChord = L"G;G (3fr);3;-1,0,3,2,1,1";
    const wxImage unlit = DrawLine(pszChord, 0);
    const wxImage lit = DrawLine(pszChord, 0x3F);
    const int yBelowMarks = kDiagramTop + kMarkBottom + 2;
    EXPECT_EQ(CountDifferences(unlit, lit, wxRect(0, 0, kDiagramWidth, yBelowMarks)), 0) << "name and open/muted marks";
    EXPECT_EQ(CountDifferences(unlit, lit, wxRect(100, yBelowMarks, kDiagramWidth - 100, kDiagramHeight - yBelowMarks)),
              0)
        << "label";
}

// Frets far down the neck lie below the surface; drawing them must not overflow.
TEST_F(ChordDiagramTest, FretsFarDownTheNeckDrawNothingVisible)
{
    const wxImage extreme = DrawLine(L"X;X;0;2147483647,2147483647,13,2147483647,2147483647,-2147483648");
    const wxImage muted = DrawLine(L"X;X;0;-1,-1,-1,-1,-1,-1");
    // Fret 13 lies at y 316 to 324, half on the surface; the others entirely below it.
    const int yBelow = FretLineY(CChord::kFretRowCount) + 2;
    EXPECT_TRUE(FindInk(extreme, wxRect(0, yBelow, kDiagramWidth, kDiagramHeight - 8 - yBelow)).IsEmpty());
    EXPECT_FALSE(FindInk(extreme, wxRect(StringX(3) - 3, kDiagramHeight - 8, 8, 8)).IsEmpty())
        << "fret 13 of slot 3 at the bottom edge";
    EXPECT_EQ(CountDifferences(extreme, muted, wxRect(BetweenStrings(1), kDiagramTop, 20, kNutOffset)), 0)
        << "slot 0 muted";
}

TEST_F(ChordDiagramTest, RepaintShowsWhiteBeforeAnyDrawing)
{
    CPixelTarget target(300, 400);
    m_pDiagram->Repaint(target.GetDC());
    const wxImage image = target.Read();
    EXPECT_TRUE(FindInk(image, wxRect(0, 0, kDiagramWidth, kDiagramHeight)).IsEmpty());
    // Nothing beyond the surface is touched.
    EXPECT_EQ(image.GetRed(kDiagramWidth, 0), CPixelTarget::kMarker);
    EXPECT_EQ(image.GetRed(0, kDiagramHeight), CPixelTarget::kMarker);
    EXPECT_EQ(image.GetRed(299, 399), CPixelTarget::kMarker);
}

TEST_F(ChordDiagramTest, RepaintShowsExactlyTheLastPicture)
{
    const CChord first(L"C;C;0;-1,3,2,0,1,0");
    const CChord last(L"G;G (3fr);3;1,3,3,2,1,1");
    Draw(&first, 0);
    const wxImage drawn = Draw(&last, 0x08);

    CPixelTarget target;
    m_pDiagram->Repaint(target.GetDC());
    EXPECT_EQ(CountDifferences(target.Read(), drawn), 0);
    EXPECT_TRUE(IsRed(drawn, StringX(3), kBareRow)) << "the highlight is part of the picture";
}

TEST(ChordDiagram, RepaintWithoutWindowDrawsNothing)
{
    CChordDiagram diagram(nullptr);
    CPixelTarget target;
    diagram.Repaint(target.GetDC());
    EXPECT_EQ(target.Read().GetRed(10, 10), CPixelTarget::kMarker);
}

// Every object the renderer selects is put back: the ones it keeps could not be deleted
// otherwise, and a name font left selected would outlive its drawing.
TEST(ChordDiagram, DrawingsLeaveNoObjectsBehind)
{
    const int nBefore = GetLiveGdiObjectCount();
    {
        CPixelTarget window;
        CChordDiagram diagram(window.GetDC());
        const int nBuilt = GetLiveGdiObjectCount();
        EXPECT_EQ(nBuilt - nBefore, 7) << "four pens, two brushes, the surface's bitmap";

        const CChord chords[] = {CChord(L"C;C;0;-1,3,2,0,1,0"), CChord(L"G;G (3fr);3;1,3,3,2,1,1"),
                                 CChord(L"X;X;0;0,0,0,0,0,0")};
        CPixelTarget target;
        for (int i = 0; i < 60; ++i)
        {
            diagram.Draw(i % 4 == 3 ? nullptr : &chords[i % 3], target.GetDC(), static_cast<unsigned>(i));
            diagram.Repaint(target.GetDC());
        }
        EXPECT_EQ(GetLiveGdiObjectCount(), nBuilt);
    }
    EXPECT_EQ(GetLiveGdiObjectCount(), nBefore) << "the pens and brushes were deselected, so they could be deleted";
}

TEST(ChordDiagram, StrokeToCrossesFromTheLastStylusPoint)
{
    CChordDiagram diagram(nullptr);
    EXPECT_EQ(diagram.StrokeTo(30, 100), 0x20u) << "the first last point is (0, 0)";
    diagram.SetStylusPoint(30, 100);
    EXPECT_EQ(diagram.StrokeTo(StringX(4), 100), 0x00u);
    EXPECT_EQ(diagram.StrokeTo(45, 100), 0x10u);
    // A move outside the band counts nothing but still moves the point.
    diagram.SetStylusPoint(10, 100);
    EXPECT_EQ(diagram.StrokeTo(10, 200), 0x00u);
    EXPECT_EQ(diagram.StrokeTo(100, 100), 0x3Fu);
    EXPECT_EQ(diagram.StrokeTo(100, FretLineY(CChord::kFretRowCount)), 0x00u);
    EXPECT_EQ(diagram.StrokeTo(10, 100), 0x3Fu);
}

} // namespace
