// SPDX-License-Identifier: MIT
// The drawing options: the songbook style, the capo, the left hand; the pocket style
// stays as it was.
#include "chord_diagram.h"

#include "chord.h"
#include "diagram_geometry.h"
#include "pixel_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

constexpr int DotCentreY(int nRow)
{
    return FretLineY(nRow - 1) + kMarkCentre;
}

class ChordDiagramStyle : public ::testing::Test
{
protected:
    ChordDiagramStyle() : m_pDiagram(std::make_unique<CChordDiagram>(m_window.GetDC())) {}

    wxImage Draw(const wchar_t* pszLine, const SDiagramOptions& options)
    {
        m_pDiagram->SetOptions(options);
        const CChord chord(pszLine);
        CPixelTarget target;
        m_pDiagram->Draw(&chord, target.GetDC(), 0);
        return target.Read();
    }

    static SDiagramOptions Songbook(EDiagramLabels eLabels = EDiagramLabels::None)
    {
        SDiagramOptions options;
        options.m_eStyle = EDiagramStyle::Songbook;
        options.m_eLabels = eLabels;
        return options;
    }

    CPixelTarget m_window;
    std::unique_ptr<CChordDiagram> m_pDiagram;
};

// Pocket is the default: switching to songbook and back leaves nothing of it behind.
TEST_F(ChordDiagramStyle, PocketAfterSongbookIsThePocketPicture)
{
    const wchar_t* const kLines[] = {L"F;F;0;1,3,3,2,1,1", L"C;C (3fr);3;-1,1,3,3,3,1", L"D;D;0;-1,-1,0,2,3,2"};
    for (const wchar_t* pszLine : kLines)
    {
        CPixelTarget window;
        CChordDiagram fresh(window.GetDC());
        const CChord chord(pszLine);
        CPixelTarget expected;
        fresh.Draw(&chord, expected.GetDC(), 0);
        Draw(pszLine, Songbook(EDiagramLabels::Notes));
        EXPECT_EQ(CountDifferences(Draw(pszLine, SDiagramOptions{}), expected.Read()), 0);
    }
}

// F's barre: along the centre of row 1 the bar is black without a break from the dot
// that holds its finger, on the low E string, to the high E string; so is its edge row.
TEST_F(ChordDiagramStyle, SongbookBarreIsOneBarAcrossItsStrings)
{
    const wxImage image = Draw(L"F;F;0;1,3,3,2,1,1", Songbook());
    const int y = DotCentreY(1);
    const int xFrom = StringX(5) + kSongbookDotHalfWidth + 1;
    EXPECT_EQ(RowClasses(image, xFrom, StringX(0), y), std::string(StringX(0) - xFrom + 1, 'K'));
    EXPECT_EQ(RowClasses(image, xFrom, StringX(0), y - kBarreWidth / 2 + 1), std::string(StringX(0) - xFrom + 1, 'K'));
    // Beyond its last string the bar ends; between the rows it leaves the board white.
    EXPECT_EQ(RowClasses(image, StringX(0) + 2, StringX(0) + 8, y), "WWWWWWW");
    EXPECT_FALSE(IsInked(image, StringX(2) + kStringSpacing / 2, y + kBarreWidth));
}

// The dot of finger d holds the digit d: each dot's middle is compared with the middles
// of dots known to hold 1 to 4, and the nearest is the one the fingering gives.
TEST_F(ChordDiagramStyle, SongbookDotsHoldTheirFingers)
{
    // x21304: fingers 2 1 3 4 on frets 2 1 2 2, each digit once, in dots of their own.
    const wxImage reference = Draw(L"B;B7;0;-1,2,1,2,0,2", Songbook());
    struct SDot
    {
        int nSlot;
        int nRow;
    };
    const std::array<SDot, 4> kDigitAt = {SDot{3, 1}, SDot{4, 2}, SDot{2, 2}, SDot{0, 2}}; // fingers 1 to 4
    const auto middle = [](const wxImage& image, SDot dot) {
        std::string str;
        for (int y = DotCentreY(dot.nRow) - 4; y <= DotCentreY(dot.nRow) + 4; ++y)
            str += RowClasses(image, StringX(dot.nSlot) - 3, StringX(dot.nSlot) + 3, y);
        return str;
    };
    const auto distance = [](const std::string& a, const std::string& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    };
    for (std::size_t d = 0; d < kDigitAt.size(); ++d)
        EXPECT_NE(middle(reference, kDigitAt[d]).find('K'), std::string::npos) << "finger " << d + 1 << " is drawn";

    struct SCase
    {
        const wchar_t* pszLine;
        std::vector<std::pair<SDot, int>> fingers;
    };
    const SCase kCases[] = {
        {L"C;C;0;-1,3,2,0,1,0", {{{4, 3}, 3}, {{3, 2}, 2}, {{1, 1}, 1}}},
        {L"F;F;0;1,3,3,2,1,1", {{{5, 1}, 1}, {{4, 3}, 3}, {{3, 3}, 4}, {{2, 2}, 2}}},
        {L"B;Bm (2fr);2;-1,1,3,3,2,1", {{{4, 1}, 1}, {{3, 3}, 3}, {{2, 3}, 4}, {{1, 2}, 2}}},
        {L"C;C (3fr);3;-1,1,3,3,3,1", {{{4, 1}, 1}, {{3, 3}, 3}}},
    };
    for (const SCase& c : kCases)
    {
        const wxImage image = Draw(c.pszLine, Songbook());
        for (const auto& [dot, nFinger] : c.fingers)
        {
            const std::string strDot = middle(image, dot);
            int nNearest = 0;
            for (int d = 1; d < 4; ++d)
                if (distance(strDot, middle(reference, kDigitAt[static_cast<std::size_t>(d)])) <
                    distance(strDot, middle(reference, kDigitAt[static_cast<std::size_t>(nNearest)])))
                    nNearest = d;
            EXPECT_EQ(nNearest + 1, nFinger) << "slot " << dot.nSlot << " row " << dot.nRow;
        }
    }
}

// The nut stands out at the nut; away from it the songbook draws the pocket's thin line.
TEST_F(ChordDiagramStyle, SongbookNutStandsOut)
{
    const wxImage atNut = Draw(L"D;D;0;-1,-1,0,2,3,2", Songbook());
    const int x = StringX(2) + kStringSpacing / 2;
    EXPECT_EQ(ColumnClasses(atNut, x, FretLineY(0) - kSongbookNutWidth, FretLineY(0) + 1), "WKKKKW");
    const wxImage away = Draw(L"C;C (3fr);3;-1,1,3,3,3,1", Songbook());
    EXPECT_EQ(ColumnClasses(away, x, FretLineY(0) - kSongbookNutWidth, FretLineY(0) + 1), "WWWWKW");
}

// Labels under the strings: ink under each string that has one, none under the others.
TEST_F(ChordDiagramStyle, LabelsLieUnderTheirStrings)
{
    const wxRect kRow(0, kDiagramTop + kLabelRowTop, kDiagramWidth, kLabelRowHeight + 4);
    const auto inkedUnder = [&](const wxImage& image, int nSlot) {
        for (int y = kRow.GetTop(); y <= kRow.GetBottom(); ++y)
            for (int x = StringX(nSlot) - 3; x <= StringX(nSlot) + 3; ++x)
                if (IsInked(image, x, y))
                    return true;
        return false;
    };
    // C x32010: fingers under the three stopped strings, notes under the five that sound.
    const wxImage fingers = Draw(L"C;C;0;-1,3,2,0,1,0", Songbook(EDiagramLabels::Fingers));
    const wxImage notes = Draw(L"C;C;0;-1,3,2,0,1,0", Songbook(EDiagramLabels::Notes));
    const wxImage none = Draw(L"C;C;0;-1,3,2,0,1,0", Songbook());
    const bool kFingered[] = {false, true, false, true, true, false}; // by slot
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        EXPECT_EQ(inkedUnder(fingers, nSlot), kFingered[nSlot]) << "slot " << nSlot;
        EXPECT_EQ(inkedUnder(notes, nSlot), nSlot != 5) << "slot " << nSlot;
        EXPECT_FALSE(inkedUnder(none, nSlot)) << "slot " << nSlot;
    }
}

// The capo is named beside the nut, in either style, and only when there is one.
TEST_F(ChordDiagramStyle, CapoIsNamedBesideTheNut)
{
    const wxRect kBox(kDiagramLeft + kCapoBox.nLeft, kDiagramTop + kCapoBox.nTop, 60, 12);
    const auto inked = [&](const wxImage& image) {
        for (int y = kBox.GetTop(); y <= kBox.GetBottom(); ++y)
            for (int x = kBox.GetLeft(); x <= kBox.GetRight(); ++x)
                if (IsInked(image, x, y))
                    return true;
        return false;
    };
    SDiagramOptions capo;
    capo.m_nCapo = 2;
    EXPECT_FALSE(inked(Draw(L"G;G;0;3,2,0,0,0,3", SDiagramOptions{})));
    const wxImage two = Draw(L"G;G;0;3,2,0,0,0,3", capo);
    EXPECT_TRUE(inked(two));
    capo.m_nCapo = 7;
    EXPECT_GT(CountDifferences(two, Draw(L"G;G;0;3,2,0,0,0,3", capo), kBox), 0) << "the capo's fret is in the label";
    capo.m_eStyle = EDiagramStyle::Songbook;
    EXPECT_TRUE(inked(Draw(L"G;G;0;3,2,0,0,0,3", capo)));
}

// Left-handed, the board, its marks and dots are the mirror of the right-handed ones,
// pixel for pixel, the lowest string on the right; lit strings too.
TEST_F(ChordDiagramStyle, LeftHandedIsTheMirror)
{
    // The mirror's axis lies halfway between the two outer strings.
    constexpr int kAxisTwice = StringX(0) + StringX(5);
    const wchar_t* const kLines[] = {L"C;C;0;-1,3,2,0,1,0", L"F;F;0;1,3,3,2,1,1", L"D;D;0;-1,-1,0,2,3,2"};
    for (const bool bSongbook : {false, true})
        for (const unsigned nMask : {0u, 0x2Au})
            for (const wchar_t* pszLine : kLines)
            {
                SDiagramOptions options;
                options.m_eStyle = bSongbook ? EDiagramStyle::Songbook : EDiagramStyle::Pocket;
                const CChord chord(pszLine);
                CPixelTarget right;
                CPixelTarget left;
                m_pDiagram->SetOptions(options);
                m_pDiagram->Draw(&chord, right.GetDC(), nMask);
                options.m_bLeftHanded = true;
                m_pDiagram->SetOptions(options);
                m_pDiagram->Draw(&chord, left.GetDC(), nMask);
                const wxImage r = right.Read();
                const wxImage l = left.Read();
                // The finger numbers are text, which is not mirrored.
                const auto inDigit = [&](int x, int y) {
                    for (int nSlot = 0; bSongbook && nSlot < CChord::kStringCount; ++nSlot)
                        if (chord.GetFret(nSlot) > 0 && std::abs(y - DotCentreY(chord.GetFret(nSlot))) <= 5 &&
                            std::abs(x - (kAxisTwice - StringX(nSlot))) <= 4)
                            return true;
                    return false;
                };
                int nDiffer = 0;
                for (int y = kDiagramTop; y <= FretLineY(CChord::kFretRowCount) + 2; ++y)
                    for (int x = StringX(5) - 10; x <= StringX(0) + 10; ++x)
                        nDiffer += !inDigit(x, y) && RowClasses(l, x, x, y) !=
                                                         RowClasses(r, kAxisTwice - x, kAxisTwice - x, y)
                                       ? 1
                                       : 0;
                EXPECT_EQ(nDiffer, 0) << "songbook " << bSongbook << " mask " << nMask << " "
                                      << std::string(pszLine, pszLine + 4);
                EXPECT_GT(CountDifferences(l, r), 0);
            }
}

// A board of another instrument: its own strings a string spacing apart, the nut and
// frets across them alone, the name centred over them, the labels as far from its right
// edge as from the guitar's; left-handed, the mirror of itself.
TEST_F(ChordDiagramStyle, AnyCountOfStringsHasABoardOfItsOwn)
{
    struct SBoard
    {
        const wchar_t* pszLine;
        int nStrings;
    };
    const SBoard boards[] = {{L"C;C;0;0,0,0,3", 4}, {L"C;C (3fr);3;-1,-1,1,3,3,3,1", 7}, {L"G;G;0;3,2,0,0,0,3", 6}};
    for (const SBoard& board : boards)
        for (const bool bLeftHanded : {false, true})
        {
            const std::string strWhat = std::to_string(board.nStrings) + " strings" + (bLeftHanded ? ", left" : "");
            SDiagramOptions options;
            options.m_bLeftHanded = bLeftHanded;
            options.m_nCapo = 1;
            m_pDiagram->SetOptions(options);
            const CChord chord(board.pszLine, board.nStrings);
            CPixelTarget target;
            m_pDiagram->Draw(&chord, target.GetDC(), 0);
            const wxImage image = target.Read();
            const int nRight = kDiagramLeft + BoardWidth(board.nStrings);

            // Halfway down the last row, where no dot lies: dark just at the strings.
            std::string strExpected(static_cast<std::size_t>(nRight - kDiagramLeft + 7), 'W');
            for (int nSlot = 0; nSlot < board.nStrings; ++nSlot)
            {
                const int x = StringOffset(nSlot, bLeftHanded, board.nStrings) + 3;
                const bool bThick = nSlot >= board.nStrings / 2;
                // A thick pen covers the pixel left of its line, mirrored the one right of it.
                strExpected[static_cast<std::size_t>(x)] = 'K';
                if (bThick)
                    strExpected[static_cast<std::size_t>(bLeftHanded ? x + 1 : x - 1)] = 'K';
            }
            EXPECT_EQ(RowClasses(image, kDiagramLeft - 3, nRight + 3, FretLineY(4) + 10), strExpected) << strWhat;
            // The last fret from the first string to the last, and no further than a thick
            // string's pen.
            EXPECT_EQ(RowClasses(image, kDiagramLeft - 2, nRight + 2, FretLineY(5)),
                      "W" + RowClasses(image, kDiagramLeft - 1, kDiagramLeft - 1, FretLineY(5)) +
                          std::string(static_cast<std::size_t>(nRight - kDiagramLeft + 1), 'K') +
                          RowClasses(image, nRight + 1, nRight + 1, FretLineY(5)) + "W")
                << strWhat;

            // The text right of the board: none between the board and its boxes, ink in them.
            const auto inked = [&](int x0, int y0, int x1, int y1) {
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        if (IsInked(image, x, y))
                            return true;
                return false;
            };
            const SDiagramBox capo = BesideBoard(kCapoBox, board.nStrings);
            EXPECT_TRUE(inked(kDiagramLeft + capo.nLeft, kDiagramTop + capo.nTop, kDiagramLeft + capo.nRight + 20,
                              kDiagramTop + capo.nBottom + 2))
                << strWhat << ": capo";
            EXPECT_FALSE(inked(nRight + kMarkHalfWidth + 2, kDiagramTop, kDiagramLeft + capo.nLeft - 1,
                               FretLineY(0) + kFretRowHeight))
                << strWhat << ": the gap right of the board";
            if (chord.GetPosition() != 0)
            {
                const SDiagramBox label = BesideBoard(kLabelBox, board.nStrings);
                EXPECT_TRUE(inked(kDiagramLeft + label.nLeft, kDiagramTop + label.nTop,
                                  kDiagramLeft + label.nRight, kDiagramTop + label.nBottom + 2))
                    << strWhat << ": base fret";
            }
            // The name's ink centred over the strings.
            int nInkLeft = kDiagramWidth;
            int nInkRight = -1;
            for (int y = kDiagramTop + kNameBox.nTop; y < kDiagramTop + kNameBox.nTop + kNameLineHeight; ++y)
                for (int x = 0; x < kDiagramWidth; ++x)
                    if (IsInked(image, x, y))
                    {
                        nInkLeft = std::min(nInkLeft, x);
                        nInkRight = std::max(nInkRight, x);
                    }
            EXPECT_NEAR((nInkLeft + nInkRight) / 2.0, (kDiagramLeft + nRight) / 2.0, 1.5) << strWhat << ": name";
        }
}

TEST(ChordDiagramStylus, LeftHandedStrokesCrossTheMirroredStrings)
{
    CChordDiagram diagram(nullptr);
    SDiagramOptions options;
    options.m_bLeftHanded = true;
    diagram.SetOptions(options);
    // Right of the low string's place right-handed lies the high E's second string.
    diagram.SetStylusPoint(30, 100);
    EXPECT_EQ(diagram.StrokeTo(45, 100), 0x02u);
    diagram.SetStylusPoint(10, 100);
    EXPECT_EQ(diagram.StrokeTo(30, 100), 0x01u) << "the high E lies leftmost";
    EXPECT_EQ(diagram.StrokeTo(100, 100), 0x3Eu);
}

} // namespace
