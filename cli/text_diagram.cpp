// SPDX-License-Identifier: MIT
#include "text_diagram.h"

#include "chord.h"

#include <algorithm>

namespace
{

constexpr int kMaxRows = 24;    // a dot lower down the neck than this is not drawn
constexpr std::size_t kWidth = 11; // six strings, one column apart

struct CGlyphs
{
    const wchar_t* pszMuted;
    const wchar_t* pszOpen;
    const wchar_t* pszDot;
    const wchar_t* pszString;
    const wchar_t* pszNut;      // at the nut
    const wchar_t* pszTopEdge;  // further up the neck
    const wchar_t* pszFret;
    const wchar_t* pszLastFret;
};

constexpr CGlyphs kUnicode{L"\u00D7", L"\u25CB", L"\u25CF", L"\u2502", L"\u2552\u2550\u2564\u2550\u2564\u2550\u2564\u2550\u2564\u2550\u2555",
                           L"\u250C\u2500\u252C\u2500\u252C\u2500\u252C\u2500\u252C\u2500\u2510",
                           L"\u251C\u2500\u253C\u2500\u253C\u2500\u253C\u2500\u253C\u2500\u2524",
                           L"\u2514\u2500\u2534\u2500\u2534\u2500\u2534\u2500\u2534\u2500\u2518"};
constexpr CGlyphs kAscii{L"x", L"o", L"*", L"|", L"+=+=+=+=+=+", L"+-+-+-+-+-+", L"+-+-+-+-+-+", L"+-+-+-+-+-+"};

std::wstring TrimRight(std::wstring strLine)
{
    while (!strLine.empty() && strLine.back() == L' ')
        strLine.pop_back();
    return strLine;
}

} // namespace

std::wstring TextDiagram(const CChord& chord, bool bUnicode)
{
    const CGlyphs& glyphs = bUnicode ? kUnicode : kAscii;
    std::wstring strText;

    // The name centred over the strings, as the drawn name is centred on them.
    const std::wstring strName = chord.GetName();
    const std::size_t nPad = strName.size() < kWidth ? (kWidth - strName.size()) / 2 : 0;
    strText += TrimRight(std::wstring(nPad, L' ') + strName) + L'\n';

    std::wstring strMarks;
    int nRows = CChord::kFretRowCount; // as in the diagram
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = chord.GetFret(nSlot);
        strMarks += nFret < 0 ? glyphs.pszMuted : nFret == 0 ? glyphs.pszOpen : L" ";
        if (nSlot > 0)
            strMarks += L' ';
        if (nFret > 0)
            nRows = std::max(nRows, std::min<int>(nFret, kMaxRows));
    }
    strText += TrimRight(strMarks) + L'\n';

    const bool bAtNut = chord.GetPosition() == 0;
    strText += std::wstring(bAtNut ? glyphs.pszNut : glyphs.pszTopEdge) + L'\n';
    for (int nRow = 1; nRow <= nRows; ++nRow)
    {
        std::wstring strLine;
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        {
            strLine += chord.GetFret(nSlot) == nRow ? glyphs.pszDot : glyphs.pszString;
            if (nSlot > 0)
                strLine += L' ';
        }
        if (nRow == 1 && !bAtNut && !chord.GetLabel().empty())
            strLine += L"  " + chord.GetLabel();
        strText += strLine + L'\n';
        strText += std::wstring(nRow < nRows ? glyphs.pszFret : glyphs.pszLastFret) + L'\n';
    }
    return strText;
}
