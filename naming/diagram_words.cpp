// SPDX-License-Identifier: MIT
#include "diagram_words.h"

#include "chord.h"
#include "pitch_model.h"

#include <algorithm>

namespace
{

// By string slot: 0 is the high E string.
const std::vector<std::wstring> kStringNames = {L"high E", L"B", L"G", L"D", L"A", L"low E"};

std::wstring Ordinal(int n)
{
    const int nTens = n % 100;
    const wchar_t* pszSuffix = L"th";
    if (nTens < 11 || nTens > 13)
    {
        switch (n % 10)
        {
        case 1:
            pszSuffix = L"st";
            break;
        case 2:
            pszSuffix = L"nd";
            break;
        case 3:
            pszSuffix = L"rd";
            break;
        }
    }
    return std::to_wstring(n) + pszSuffix;
}

// The display name without its base-fret label, which the words say in full.
std::wstring BaseName(const CChord& chord)
{
    std::wstring strName = chord.GetName();
    if (chord.GetPosition() == 0 || chord.GetLabel().empty())
        return strName;
    strName = strName.substr(0, strName.find(L'('));
    while (!strName.empty() && strName.back() == L' ')
        strName.pop_back();
    return strName;
}

// The fret of the neck that the string is stopped at, as it sounds.
std::wstring StringWords(const CChord& chord, int nSlot)
{
    const std::int32_t nFret = chord.GetFret(nSlot);
    if (nFret < 0)
        return L"muted";
    if (nFret == 0)
        return L"open";
    const int nNeckFret = pitch::NoteIndex(0, nFret, chord.GetPosition());
    return std::to_wstring(nNeckFret < 0 ? nFret : nNeckFret);
}

} // namespace

DiagramWords DiagramWordsFor(const CChord* pChord, unsigned nLitMask)
{
    return DiagramWordsFor(pChord, nLitMask, kStringNames);
}

DiagramWords DiagramWordsFor(const CChord* pChord, unsigned nLitMask, const std::vector<std::wstring>& stringNames)
{
    if (!pChord)
        return {L"Chord diagram", L"No chord chosen"};
    DiagramWords words{pChord->GetName(), BaseName(*pChord)};
    if (pChord->GetPosition() > 0)
        words.strDescription += L", " + Ordinal(pChord->GetPosition()) + L" fret";
    words.strDescription += L":";
    std::wstring strLit;
    const int nStrings = std::min(pChord->GetStringCount(), static_cast<int>(stringNames.size()));
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
    {
        const std::wstring& strString = stringNames[static_cast<std::size_t>(nSlot)];
        words.strDescription +=
            std::wstring(nSlot == nStrings - 1 ? L" " : L", ") + strString + L" " + StringWords(*pChord, nSlot);
        if (nLitMask & (1u << nSlot))
            strLit += (strLit.empty() ? L"" : L", ") + strString;
    }
    if (!strLit.empty())
        words.strDescription += L"; sounding: " + strLit;
    return words;
}
