// SPDX-License-Identifier: MIT
#include "text_diagram.h"

#include "chord.h"
#include "chord_book_line.h"
#include "diagram_labels.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int kMaxRows = 24; // a dot lower down the neck than this is not drawn

struct CGlyphs
{
    const wchar_t* pszMuted;
    const wchar_t* pszOpen;
    const wchar_t* pszDot;
    const wchar_t* pszString;
    // An edge across the strings: its left end, the line between strings, where a string
    // meets it, and its right end.
    struct CEdge
    {
        wchar_t chLeft;
        wchar_t chLine;
        wchar_t chString;
        wchar_t chRight;
    };
    CEdge nut;     // at the nut
    CEdge topEdge; // further up the neck
    CEdge fret;
    CEdge lastFret;
    const wchar_t* pszBarre; // between two strings a barre holds
};

constexpr CGlyphs kUnicode{L"\u00D7",
                           L"\u25CB",
                           L"\u25CF",
                           L"\u2502",
                           {L'\u2552', L'\u2550', L'\u2564', L'\u2555'},
                           {L'\u250C', L'\u2500', L'\u252C', L'\u2510'},
                           {L'\u251C', L'\u2500', L'\u253C', L'\u2524'},
                           {L'\u2514', L'\u2500', L'\u2534', L'\u2518'},
                           L"\u2501"};
constexpr CGlyphs kAscii{L"x", L"o", L"*", L"|", {'+', '=', '+', '+'}, {'+', '-', '+', '+'}, {'+', '-', '+', '+'},
                         {'+', '-', '+', '+'}, L"="};

// The edge across nStrings strings, one column apart: "+=+=+=+=+=+" for six.
std::wstring Edge(const CGlyphs::CEdge& edge, int nStrings)
{
    std::wstring strEdge(1, edge.chLeft);
    for (int nString = 1; nString < nStrings; ++nString)
        strEdge += std::wstring(1, edge.chLine) + (nString + 1 < nStrings ? edge.chString : edge.chRight);
    return strEdge;
}

std::wstring TrimRight(std::wstring strLine)
{
    while (!strLine.empty() && strLine.back() == L' ')
        strLine.pop_back();
    return strLine;
}

} // namespace

std::wstring TextDiagram(const CChord& chord, bool bUnicode, const SDiagramOptions& options)
{
    const CGlyphs& glyphs = bUnicode ? kUnicode : kAscii;
    const int nStrings = chord.GetStringCount();
    const std::size_t nWidth = static_cast<std::size_t>(2 * nStrings - 1); // one column apart
    std::wstring strText;

    // The slots in the order their columns are written, left to right.
    std::vector<int> slots;
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
        slots.push_back(nSlot);
    if (options.m_bLeftHanded)
        std::reverse(slots.begin(), slots.end());
    const bool bSongbook = options.m_eStyle == EDiagramStyle::Songbook;
    theory::SHandFingering fingering;
    const bool bFingered = bSongbook && ChordHandFingering(chord, fingering);
    // The finger of the barre that holds a slot's string on a row, 0 for none.
    const auto barreFinger = [&](int nSlot, int nRow) {
        const int nFromLow = nStrings - 1 - nSlot;
        for (const theory::SBarre& barre : fingering.m_barres)
            if (DiagramRow(barre.m_nFret, chord.GetPosition()) == nRow && barre.m_nFirst <= nFromLow &&
                nFromLow <= barre.m_nLast)
                return barre.m_nFinger;
        return 0;
    };
    const auto heldBy = [&](int nSlot, int nRow) { return bFingered && barreFinger(nSlot, nRow) > 0; };

    // The name centred over the strings, as the drawn name is centred on them.
    const std::wstring strName = chord.GetName();
    const std::size_t nPad = strName.size() < nWidth ? (nWidth - strName.size()) / 2 : 0;
    strText += TrimRight(std::wstring(nPad, L' ') + strName) + L'\n';

    std::wstring strMarks;
    int nRows = CChord::kFretRowCount; // as in the diagram
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const std::int32_t nFret = chord.GetFret(slots[i]);
        strMarks += nFret < 0 ? glyphs.pszMuted : nFret == 0 ? glyphs.pszOpen : L" ";
        if (i + 1 < slots.size())
            strMarks += L' ';
        if (nFret > 0)
            nRows = std::max(nRows, std::min<int>(nFret, kMaxRows));
    }
    strText += TrimRight(strMarks) + L'\n';

    const bool bAtNut = chord.GetPosition() == 0;
    std::wstring strNut = Edge(bAtNut ? glyphs.nut : glyphs.topEdge, nStrings);
    if (options.m_nCapo > 0)
        strNut += L"  capo " + std::to_wstring(options.m_nCapo);
    strText += strNut + L'\n';
    for (int nRow = 1; nRow <= nRows; ++nRow)
    {
        std::wstring strLine;
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            const int nSlot = slots[i];
            const bool bHere = chord.GetFret(nSlot) == nRow || heldBy(nSlot, nRow);
            // On a barre's row its strings show the barre's finger, also those another
            // finger stops higher up.
            const int nFinger = !bFingered                ? 0
                                : heldBy(nSlot, nRow) ? barreFinger(nSlot, nRow)
                                                      : FingerOfSlot(fingering, nSlot);
            std::wstring strMark = glyphs.pszString;
            if (bHere)
                strMark = bFingered ? std::to_wstring(nFinger) : glyphs.pszDot;
            strLine += strMark;
            if (i + 1 < slots.size())
                strLine += heldBy(nSlot, nRow) && heldBy(slots[i + 1], nRow) ? glyphs.pszBarre : L" ";
        }
        if (nRow == 1 && !bAtNut && !chord.GetLabel().empty())
            strLine += L"  " + chord.GetLabel();
        strText += strLine + L'\n';
        strText += Edge(nRow < nRows ? glyphs.fret : glyphs.lastFret, nStrings) + L'\n';
    }

    if (bSongbook && options.m_eLabels != EDiagramLabels::None)
    {
        // Each label starts under its string; one that runs on pushes the next a column on.
        const std::vector<std::wstring> labels = StringLabels(chord, options.m_eLabels, options.m_openPitches);
        std::wstring strLabels;
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            const std::wstring& strLabel = labels[static_cast<std::size_t>(slots[i])];
            if (strLabel.empty())
                continue;
            const std::size_t nColumn = 2 * i;
            strLabels += strLabels.size() < nColumn ? std::wstring(nColumn - strLabels.size(), L' ')
                                                    : std::wstring(strLabels.empty() ? 0 : 1, L' ');
            strLabels += strLabel;
        }
        strText += TrimRight(strLabels) + L'\n';
    }
    return strText;
}
